#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"

namespace eng {
class Button;
class ParticleImage;
class SceneObject;
class Text;
class Transform;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class InteractableRingLight;

/// The livestream panel over the ring light's picture: viewers climb and comments scroll in every few
/// game seconds, the pose button switches the streamer's pose (a few for free, then behind a video) and
/// the end button hands the view back to the light.
class UI_Livestream : public eng::Behaviour {
public:
    static constexpr const char* kPosePlacement = "LivestreamPose";
    static constexpr float kFirstViewersSeconds = 3.f;
    static constexpr float kMinViewersPeriod = 3.f;
    static constexpr float kMaxViewersPeriod = 5.f;
    /// New viewers per step: 0 up to this many.
    static constexpr int kMaxNewViewers = 6;

    /// Switches beyond this count need a video; the count starts at 0, so one more than this is free.
    int freePoseSwitches = 2;
    eng::Ref<eng::Text> _viewerCountText;
    eng::Ref<eng::Button> _endStreamButton;
    eng::Ref<eng::Button> _switchPoseButton;
    eng::Ref<eng::SceneObject> _switchPoseAdIcon;
    eng::Ref<eng::ParticleImage> _emojiParticles;
    eng::TemplateRef _commentPrefab;
    eng::Ref<eng::Transform> _commentsContainer;
    /// Avatar sprite names, used in turn.
    std::vector<std::string> _dps;
    std::vector<std::string> _comments;
    /// Pose states of the streamer's animator.
    std::vector<std::string> _animationStates;

    /// Binds the panel to the light, starts from zero viewers, applies a random opening pose and starts
    /// the audience.
    void Init(InteractableRingLight* ringLight);
    void OnClick_SwitchPose();
    void OnClick_EndStream();
    /// Applies the next pose; the reward of a paid switch.
    void SwitchPose();

    int viewerCount() const { return _viewerCount; }
    int commentIndex() const { return _commentIndex; }
    int animationIndex() const { return _animationIndex; }
    int switchPoseCount() const { return _switchPoseCount; }
    /// Seconds of game time between two audience steps, drawn at `Init`.
    float viewersPeriod() const { return _viewersPeriod; }

    static void Reflect(eng::FieldTable<UI_Livestream>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ApplyPose(int index);
    void IncrementViewers();
    void AddComment();
    void ReportEmptyLists() const;

    eng::Ref<InteractableRingLight> _ringLight;
    int _commentIndex = 0;
    int _viewerCount = 0;
    int _animationIndex = 0;
    int _switchPoseCount = 0;
    float _viewersPeriod = kMinViewersPeriod;
    bool _ended = false;
};

}  // namespace game
