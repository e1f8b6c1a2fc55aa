#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/household/HouseholdInteractable.h"

namespace eng {
class Animator;
class CanvasGroup;
class Transform;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class UI_Livestream;

/// The ring light with a phone on a stand: a tap starts a pretend livestream before the light, run by
/// the livestream panel, whose end button hands the view back and reports the use. It is offered only
/// while the onboarding tutorial has not been completed.
class InteractableRingLight : public HouseholdInteractable {
public:
    static constexpr const char* kComeLater = "Come again later.";
    static constexpr float kToastSeconds = 1.5f;
    static constexpr float kCameraSeconds = 0.7f;
    static constexpr float kPoseFade = 0.05f;

    eng::Ref<eng::Transform> _cameraPosition;
    eng::Ref<eng::Transform> _character;
    eng::Ref<eng::Transform> _characterPosition;
    eng::Ref<UI_Livestream> _livestreamUI;
    eng::Ref<eng::Animator> _characterAnimator;
    eng::Ref<eng::Transform> _camera;
    eng::Vector3 _prevCameraPosition{0.f};
    eng::Vector3 _prevCameraRotation{0.f};

    void IdleInteraction(IPickable* pickable) override;
    void StartLivestream();
    /// Called by the panel's end button.
    void EndLivestream();
    void SwitchPose(std::string& animation);
    void DisableHUD();
    void EnableHUD();
    void SetCanvasGroup(eng::CanvasGroup& cg, bool status);
    bool streaming() const { return _streaming; }

    static void Reflect(eng::FieldTable<InteractableRingLight>& f);

private:
    void FinishLivestream();
    void SetFamilyMoving(bool moving);

    bool _streaming = false;
};

}  // namespace game
