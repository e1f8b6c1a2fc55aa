#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/Button.h"
#include "game/interaction/PaperPlane.h"

namespace eng {
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// The paper plane's panel: its fly button lets the held plane go.
class UI_PaperPlane : public eng::Behaviour, public IPaperPlanePanel {
public:
    /// Real seconds from the press to the plane leaving the hand, so the press reads before it flies.
    static constexpr float kFlyDelay = 0.3f;

    eng::Ref<eng::Button> flyButton;

    void Init(PaperPlane& plane) override { _plane = &plane; }
    void Fly();

    static void Reflect(eng::FieldTable<UI_PaperPlane>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    eng::Routine FlyLater();
    eng::Ref<PaperPlane> _plane;
    bool _flying = false;
};

}  // namespace game
