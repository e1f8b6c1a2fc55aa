/*
 * Runs a piano session in two halves, each with its view swap inside a screen fade. SetupPiano
 * mutes the music, puts the character model on the seat and schedules Seat, which swaps the
 * cameras, hides the HUD and passes the piano to the panel. LeavePiano schedules Stand, which
 * reports the use and turns the view, HUD and music back. _seated holds from the tap to the end of
 * Stand, and _leaving marks the wait before Stand.
 */
#include "game/household/InteractablePiano3d.h"

#include "engine/anim/Animator.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/tween/Tween.h"
#include "engine/ui/WaypointIndicator.h"
#include "game/framework/EventManager.h"
#include "game/framework/GameManager.h"
#include "game/framework/SoundManager.h"
#include "game/framework/UserPrefs.h"
#include "game/household/UI_Piano.h"
#include "game/player/ActivityHandBack.h"
#include "game/player/PlayerInteractionHandler.h"

namespace game {

void InteractablePiano3d::IdleInteraction(IPickable* pickable) {
    // _seated is already true during the fade. A second tap let through there would run SetupPiano
    // again and save the seat pose as the model's home pose.
    if (GameManager::isDayCompleted || _seated) return;
    BaseInteractable::IdleInteraction(pickable);
    SetupPiano();
}

// The music is silenced on the bus, never through the stored setting: a run that ends while seated
// must come back with the player's own volume.
void InteractablePiano3d::SetMusicMuted(bool muted) {
    if (SoundManager* sounds = SoundManager::Instance()) sounds->SetMusicMuted(muted);
}

void InteractablePiano3d::SetupPiano() {
    _seated = true;
    _leaving = false;
    EventManager::UI::DoFadeAnim.Raise(kFadeSeconds);
    musicState = UserPrefs::musicVolume();
    SetMusicMuted(true);
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::UI_Click, 1.f);
    // The lookup runs only while the reference is empty, so a model assigned in the scene data
    // wins over the one from the manager.
    if (!player3d) {
        if (GameManager* gm = GameManager::Instance())
            if (PlayerReferenceManager* refs = gm->PlayerReferenceManager.Get()) player3d = refs->player3D;
    }
    if (eng::Transform* body = player3d.Get()) {
        // The pose is stored in local values together with the parent they are relative to; Stand
        // needs both to decide whether it can be put back.
        _modelParent = eng::Ref<eng::Transform>(body->parent());
        _modelPosition = body->localPosition();
        _modelRotation = body->localRotation();
        if (eng::Transform* seat = player.Get()) {
            // The model's origin goes kSeatDrop below the seat point: a seat at height 1.0 puts it
            // at 0.4.
            body->SetPositionAndRotation(seat->position() - eng::Vector3{0.f, kSeatDrop, 0.f},
                                         seat->rotation());
        }
        body->gameObject().SetActive(true);
        if (!playerAnim)
            playerAnim = eng::Ref<eng::Animator>(body->gameObject().GetComponentInChildren<eng::Animator>());
    }
    if (eng::Animator* anim = playerAnim.Get()) {
        anim->SetEnabled(true);
        anim->CrossFadeInFixedTime("Piano", 0.01f);
    }
    mainCamera = eng::Ref<eng::Camera>(ActivityHandBack::PlayerCamera());
    if (eng::SceneObject* area = pianoArea.Get()) area->SetActive(true);
    eng::Ref<InteractablePiano3d> self(this);
    // Seat runs 0.4 s into the 0.7 s fade. The Ref is tested again when the call fires, so a piano
    // destroyed in the meantime is skipped.
    eng::Tween::DelayedCall(kSwapSeconds, [self] {
        if (InteractablePiano3d* piano = self.Get()) piano->Seat();
    }).SetTarget(*this);
}

void InteractablePiano3d::Seat() {
    eng::SceneObject* panel =
        EventManager::UI::OpenPanel.Raise(UIPanels::UI_Piano, CanvasType::ScreenSpace).value_or(nullptr);
    DisableHUD();
    // The blend into the piano state was given 0.01 s and the wait before this was 0.4 s, so speed
    // 0 holds the model in that state rather than halfway into it. Stand must set the speed back
    // to 1.
    if (eng::Animator* anim = playerAnim.Get()) anim->speed = 0.f;
    if (eng::Camera* cam = mainCamera.Get()) cam->SetEnabled(false);
    if (eng::Camera* cam = pianoCamera.Get()) cam->SetEnabled(true);
    if (panel)
        if (UI_Piano* ui = panel->GetComponent<UI_Piano>()) ui->Init(this);
}

void InteractablePiano3d::LeavePiano() {
    // _seated stays true until Stand has run, so _leaving is what stops a second close during the
    // wait from scheduling another Stand and reporting the use twice.
    if (!_seated || _leaving) return;
    _leaving = true;
    EventManager::UI::DoFadeAnim.Raise(kFadeSeconds);
    eng::Ref<InteractablePiano3d> self(this);
    eng::Tween::DelayedCall(kSwapSeconds, [self] {
        if (InteractablePiano3d* piano = self.Get()) piano->Stand();
    }).SetTarget(*this);
}

void InteractablePiano3d::Stand() {
    // The report names the piano whatever this object's own key.
    EventManager::Interactions::ItemUseEvent.Raise(ItemType::Piano, InteractionTarget::Piano);
    SetMusicMuted(false);
    EnableHUD();
    if (eng::Animator* anim = playerAnim.Get()) anim->speed = 1.f;
    if (eng::Camera* cam = mainCamera.Get()) cam->SetEnabled(true);
    if (eng::Camera* cam = pianoCamera.Get()) cam->SetEnabled(false);
    if (eng::Transform* body = player3d.Get()) {
        body->gameObject().SetActive(false);
        // The saved values mean a different place under another parent, so a model that was
        // reparented during the session keeps the pose it has.
        if (_modelParent.Get() == body->parent()) {
            body->SetLocalPosition(_modelPosition);
            body->SetLocalRotation(_modelRotation);
        }
    }
    if (eng::SceneObject* area = pianoArea.Get()) area->SetActive(false);
    // Cleared at the end, after the cameras and the model are back; from here IdleInteraction
    // accepts a tap again and OnDisable leaves the mute alone.
    _seated = false;
    _leaving = false;
}

void InteractablePiano3d::EnableHUD() {
    eng::WaypointIndicator::ShowAll();
    EventManager::UI::ShowHUD.Raise();
    EventManager::UI::ShowCanvas.Raise(CanvasType::Overlay);
    EventManager::InputEvents::EnableInput.Raise();
    if (PlayerInteractionHandler* hands = ActivityHandBack::Hands()) hands->EnableHands();
}

void InteractablePiano3d::DisableHUD() {
    eng::WaypointIndicator::HideAll();
    EventManager::UI::HideHUD.Raise();
    EventManager::UI::HideCanvas.Raise(CanvasType::Overlay);
    EventManager::InputEvents::DisableInput.Raise();
    if (PlayerInteractionHandler* hands = ActivityHandBack::Hands()) hands->DisableHands();
}

// A scene torn down while seated leaves the music bus as it found it.
void InteractablePiano3d::OnDisable() {
    // Because _seated is set by the tap itself, this also covers a teardown during the opening
    // fade, before Seat has run.
    if (_seated) SetMusicMuted(false);
    HouseholdInteractable::OnDisable();
}

void InteractablePiano3d::Reflect(eng::FieldTable<InteractablePiano3d>& f) {
    f.Add("mainCamera", &InteractablePiano3d::mainCamera)
        .Add("pianoCamera", &InteractablePiano3d::pianoCamera)
        .Add("player", &InteractablePiano3d::player)
        .Add("player3d", &InteractablePiano3d::player3d)
        .Add("playerAnim", &InteractablePiano3d::playerAnim)
        .Add("pianoArea", &InteractablePiano3d::pianoArea)
        .Add("pianoParticle", &InteractablePiano3d::pianoParticle);
}

}  // namespace game
