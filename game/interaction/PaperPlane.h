#pragma once

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/TrailRenderer.h"
#include "engine/time/Routine.h"
#include "game/interaction/GenericBasePickable.h"

namespace game {

class PaperPlane;

/// The panel a held paper plane opens: it lets the player send the plane off.
class IPaperPlanePanel {
public:
    virtual ~IPaperPlanePanel() = default;
    virtual void Init(PaperPlane& plane) = 0;
};

/// A paper plane: held, it opens its flying panel; let go, it glides for 5 s and comes home 15 s
/// after it lands or after the glide ends.
class PaperPlane : public GenericBasePickable {
public:
    static constexpr int kFlightSteps = 50;
    static constexpr float kStepSeconds = 0.1f;
    static constexpr float kGrowSeconds = 4.f;

    std::vector<eng::Ref<eng::TrailRenderer>> trails;

    void OnPickUp(eng::Transform& hand) override;
    void OnDrop() override;
    void ResetObject() override;

    bool IsFlying() const { return _flying; }
    /// Steps of the glide so far.
    int flightStep() const { return _step; }

    static void Reflect(eng::FieldTable<PaperPlane>& f);

protected:
    void OnCollisionEnter(const eng::Collision& collision) override;

private:
    eng::Routine Fly();
    void Land();
    void SetTrails(bool on);
    eng::Ref<eng::SceneObject> _panel;
    bool _flying = false;
    int _step = 0;
};

}  // namespace game
