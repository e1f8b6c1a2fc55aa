/*
 * Drives the aiming panel for a held paper plane. Enabling it takes away pop-ups, waypoints, the
 * HUD, input and reminders, and disabling it gives them back. Init supplies the plane, the player
 * and the camera, and touches are ignored until it has run. From then on Update reads the fingers
 * and LateUpdate turns the view. The fly button starts the throw animation, and after a short
 * delay the plane is let go.
 */
#include "game/screens/UI_PaperPlane.h"

#include "engine/anim/Animator.h"
#include "engine/core/Reflection.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/time/tween/Tween.h"
#include "engine/ui/WaypointIndicator.h"
#include "game/framework/EventManager.h"
#include "game/framework/GameManager.h"
#include "game/framework/PlayerReferenceManager.h"
#include "game/framework/PopUpManager.h"
#include "game/framework/UIPanel.h"
#include "game/player/PlayerAnimator.h"

namespace game {

void UI_PaperPlane::OnEnable() {
    if (eng::Button* b = flyButton.Get()) b->onClick.AddListener(this, &UI_PaperPlane::OnClickFly);
    PopUpManager::SetPopUpDisabled(true);
    eng::WaypointIndicator::HideAll();
    EventManager::UI::HideHUD.Raise();
    EventManager::InputEvents::DisableInput.Raise();
    EventManager::Tasks::DisableReminder.Raise();
}

// Whatever closed the panel, the player gets everything back that opening it took.
void UI_PaperPlane::OnDisable() {
    if (eng::Button* b = flyButton.Get()) b->onClick.RemoveAllListeners();
    if (UIPanel* panel = gameObject().GetComponent<UIPanel>()) panel->ReportClose();
    PopUpManager::SetPopUpDisabled(false);
    eng::WaypointIndicator::ShowAll();
    EventManager::UI::ShowHUD.Raise();
    EventManager::InputEvents::EnableInput.Raise();
    EventManager::Tasks::EnableReminder.Raise();
}

void UI_PaperPlane::Init(PaperPlane& plane) {
    _plane = &plane;
    // With no game manager or player references, the turn targets stay unset and the hand is not
    // animated, yet the panel still counts as initialised.
    GameManager* gm = GameManager::Instance();
    PlayerReferenceManager* refs = gm ? gm->PlayerReferenceManager.Get() : nullptr;
    _player = eng::Ref<PlayerReferenceManager>(refs);
    _playerCam = refs ? refs->mainCamera : eng::Ref<eng::Camera>{};
    TouchLookAround::Config c;
    if (refs) c.yawTarget = &refs->transform();
    if (eng::Camera* cam = _playerCam.Get()) c.pitchTarget = &cam->transform();
    look.Configure(c);
    look.TakeAngles();
    look.tutorialActive = false;
    PlayerAnimator* anim = refs ? refs->anim.Get() : nullptr;
    _handAnimator = anim ? anim->animatorRightHand : eng::Ref<eng::Animator>{};
    if (eng::Animator* hand = _handAnimator.Get()) hand->CrossFade("DartHold", kHoldFade);
    _initialized = true;
}

void UI_PaperPlane::Update() {
    if (_initialized) look.ReadFingers(*this, eng::Input::touches());
}

void UI_PaperPlane::LateUpdate() {
    if (_initialized) look.Turn(eng::Time::deltaTime());
}

void UI_PaperPlane::OnClickFly() {
    eng::Button* fly = flyButton.Get();
    // The first press switches the button off, so another one during the delay starts no second
    // throw. With no button assigned the throw still goes ahead.
    if (fly && !fly->interactable()) return;
    if (eng::Animator* hand = _handAnimator.Get()) hand->CrossFade("DartThrow", kHoldFade);
    if (fly) fly->SetInteractable(false);
    eng::Ref<UI_PaperPlane> self(this);
    _throw = eng::Tween::DelayedCall(kFlyDelay, [self] {
        // The panel may close before the 0.3 seconds are over; the reference is then empty and
        // nothing is thrown.
        if (UI_PaperPlane* panel = self.Get()) panel->Throw();
    });
    _throw.SetTarget(*this);
}

// The plane's let-go destroys this panel, so the hand's rest comes from what is kept before it.
void UI_PaperPlane::Throw() {
    eng::Ref<eng::Animator> hand = _handAnimator;
    // The plane may have left the hand during the delay, so it is dropped only if still held; the
    // hand returns to rest either way.
    if (PaperPlane* plane = _plane.Get(); plane && plane->IsInHand()) plane->OnDrop();
    if (eng::Animator* h = hand.Get()) h->CrossFade("Default", kDefaultFade, kRestLayer);
}

void UI_PaperPlane::Reflect(eng::FieldTable<UI_PaperPlane>& f) {
    f.Add("flyButton", &UI_PaperPlane::flyButton);
}

}  // namespace game
