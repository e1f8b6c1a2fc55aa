#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class Button;
class Text;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class InteractableRingLight;

/// The livestream panel: a viewer count, a button that switches the streamer's pose and an end
/// button that hands the view back to the ring light.
class UI_Livestream : public eng::Behaviour {
public:
    std::vector<std::string> poses{"Victory", "Heart", "Wave"};
    eng::Ref<eng::Button> poseButton;
    eng::Ref<eng::Button> endButton;
    eng::Ref<eng::Text> viewersText;
    /// Viewers who join each second of the stream.
    int viewersPerSecond = 7;

    /// Binds the panel to the light, starts the counters from zero and applies a random first pose.
    void Init(InteractableRingLight* ringLight);
    void OnClickPose();
    void OnClickEnd();
    int poseIndex() const { return _poseIndex; }
    int viewers() const { return _viewers; }

    static void Reflect(eng::FieldTable<UI_Livestream>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ApplyPose();
    void AddViewers();
    void ShowViewers();

    eng::Ref<InteractableRingLight> _ringLight;
    int _poseIndex = 0;
    int _viewers = 0;
    bool _ended = false;
};

}  // namespace game
