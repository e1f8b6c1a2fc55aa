/*
 * Runs a livestream by moving the player's camera to a fixed view and back. StartLivestream halts
 * the family, opens the panel, places the character model and records the camera pose before the
 * move. EndLivestream brings the HUD back and sends the camera home, and FinishLivestream then
 * reports the use and returns input, hands and family movement. _streaming stays true from the
 * first of these to the end of the last, which keeps a tap from starting a second stream.
 */
#include "game/household/InteractableRingLight.h"

#include "engine/anim/Animator.h"
#include "engine/core/Format.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/WaypointIndicator.h"
#include "game/framework/EventManager.h"
#include "game/framework/Toast.h"
#include "game/household/UI_Livestream.h"
#include "game/player/ActivityHandBack.h"
#include "game/player/PlayerInteractionHandler.h"
#include "game/progression/BaseStateMachine.h"
#include "game/services/ZelkCoreSDK.h"

namespace game {

namespace {
constexpr TaskCharacter kFamily[] = {TaskCharacter::Dad, TaskCharacter::Son, TaskCharacter::Daughter};
}

// The stream belongs to the first days: once the onboarding is done the light only answers with a toast.
void InteractableRingLight::IdleInteraction(IPickable* /*pickable*/) {
    if (_streaming) return;
    // No answer to the question counts as not completed, so the stream starts.
    if (EventManager::TutorialOnboarding::IsTutorialCompleted.Raise().value_or(false)) {
        if (Toast* toast = Toast::current()) toast->Show(kComeLater, kToastSeconds, false);
        return;
    }
    StartLivestream();
}

// The same list serves stopping and releasing, so whoever StartLivestream halts is also let go by
// FinishLivestream.
void InteractableRingLight::SetFamilyMoving(bool moving) {
    for (TaskCharacter who : kFamily) {
        if (moving)
            BaseStateMachine::EnableMovement.Raise(who);
        else
            BaseStateMachine::DisableMovement.Raise(who);
    }
}

void InteractableRingLight::StartLivestream() {
    _streaming = true;
    SetFamilyMoving(false);
    EventManager::UI::HideInteractionUI.Raise();
    EventManager::InputEvents::DisableInput.Raise();
    ZelkCoreSDK::LogDesignEvent(eng::Format("Gameplay:{}:Start", eng::EnumName(interactableType)));
    eng::Camera* cam = ActivityHandBack::PlayerCamera();
    // Without a camera the reference stays empty: the stream runs with the view unmoved, and
    // EndLivestream finishes without a tween.
    _camera = eng::Ref<eng::Transform>(cam ? &cam->transform() : nullptr);
    eng::SceneObject* panel =
        EventManager::UI::OpenPanel.Raise(UIPanels::UI_Livestream, CanvasType::ScreenSpace).value_or(nullptr);
    _livestreamUI = eng::Ref<UI_Livestream>(panel ? panel->GetComponent<UI_Livestream>() : nullptr);
    if (eng::Transform* model = _character.Get()) {
        // Parenting comes first because the local values below are relative to the parent: zero
        // offset, no rotation and unit scale put the model exactly on its mark.
        model->SetParent(_characterPosition.Get(), false);
        model->SetLocalPosition(eng::Vector3{0.f});
        model->SetLocalRotation(eng::Quaternion{1.f, 0.f, 0.f, 0.f});
        model->SetLocalScale(eng::Vector3{1.f});
        model->gameObject().SetActive(true);
        _characterAnimator =
            eng::Ref<eng::Animator>(model->gameObject().GetComponentInChildren<eng::Animator>());
        if (eng::Animator* anim = _characterAnimator.Get()) anim->SetEnabled(true);
    }
    if (eng::Transform* camera = _camera.Get()) {
        // Must be read before the tweens below start, as this is the pose EndLivestream returns
        // to. Position and angles are stored in the form DOMove and DORotate take.
        _prevCameraPosition = camera->position();
        _prevCameraRotation = camera->eulerAngles();
    }
    DisableHUD();
    // The panel is initialised after the model's animator has been looked up, so SwitchPose can
    // already act on it.
    if (UI_Livestream* ui = _livestreamUI.Get()) ui->Init(this);
    if (PlayerInteractionHandler* hands = ActivityHandBack::Hands()) hands->DisableHands();
    eng::Transform* camera = _camera.Get();
    eng::Transform* view = _cameraPosition.Get();
    // Both ends are needed for the move; if the view point is missing the camera stays where it
    // is.
    if (camera && view) {
        eng::DOMove(*camera, view->position(), kCameraSeconds).SetTarget(*camera);
        eng::DORotate(*camera, view->eulerAngles(), kCameraSeconds).SetTarget(*camera);
    }
}

void InteractableRingLight::EndLivestream() {
    if (!_streaming) return;
    // The HUD returns as the camera sets off, while input and hands wait for FinishLivestream, so
    // the player cannot act during the way back.
    EnableHUD();
    eng::Transform* camera = _camera.Get();
    if (!camera) {
        FinishLivestream();
        return;
    }
    eng::DOMove(*camera, _prevCameraPosition, kCameraSeconds).SetTarget(*camera);
    eng::Ref<InteractableRingLight> self(this);
    // Move and turn last equally long, so one completion callback is enough; it hangs on the turn.
    // The Ref skips the finish if the light has been destroyed by then.
    eng::DORotate(*camera, _prevCameraRotation, kCameraSeconds).SetTarget(*camera).OnComplete([self] {
        if (InteractableRingLight* light = self.Get()) light->FinishLivestream();
    });
}

void InteractableRingLight::FinishLivestream() {
    if (eng::Transform* model = _character.Get()) {
        // The model is only detached and hidden. Its pose need not be restored, because
        // StartLivestream sets parent, position, rotation and scale anew each time.
        model->SetParent(nullptr, false);
        model->gameObject().SetActive(false);
    }
    ZelkCoreSDK::LogDesignEvent(eng::Format("Gameplay:{}:Complete", eng::EnumName(interactableType)));
    EventManager::Interactions::ItemUseEvent.Raise(ItemType::RingLight, interactableType);
    EventManager::InputEvents::EnableInput.Raise();
    EventManager::UI::ShowInteractionUI.Raise();
    if (PlayerInteractionHandler* hands = ActivityHandBack::Hands()) hands->EnableHands();
    SetFamilyMoving(true);
    _livestreamUI = {};
    // Released last, once input, hands and family are back, so a tap handled during the events
    // above is still refused.
    _streaming = false;
}

void InteractableRingLight::SwitchPose(std::string& animation) {
    // The animator is found in StartLivestream; before the first stream this does nothing.
    if (eng::Animator* anim = _characterAnimator.Get()) anim->CrossFade(animation, kPoseFade);
}

// Must mirror EnableHUD call for call, or something hidden for the stream would stay hidden after
// it.
void InteractableRingLight::DisableHUD() {
    eng::WaypointIndicator::HideAll();
    EventManager::UI::HideHUD.Raise();
    EventManager::UI::HideCanvas.Raise(CanvasType::Overlay);
}

void InteractableRingLight::EnableHUD() {
    eng::WaypointIndicator::ShowAll();
    EventManager::UI::ShowHUD.Raise();
    EventManager::UI::ShowCanvas.Raise(CanvasType::Overlay);
}

// Alpha alone would leave an invisible group that still catches taps, so all three values change
// together.
void InteractableRingLight::SetCanvasGroup(eng::CanvasGroup& cg, bool status) {
    cg.alpha = status ? 1.f : 0.f;
    cg.interactable = status;
    cg.blocksRaycasts = status;
}

// Only the scene's fixed points and the model are stored; the camera, panel and animator
// references are filled in when a stream starts.
void InteractableRingLight::Reflect(eng::FieldTable<InteractableRingLight>& f) {
    f.Add("_cameraPosition", &InteractableRingLight::_cameraPosition)
        .Add("_character", &InteractableRingLight::_character)
        .Add("_characterPosition", &InteractableRingLight::_characterPosition);
}

}  // namespace game
