/*
 * Runs the yoga exercise as a chain of delayed calls and camera glides, each step starting the
 * next. StartPowerup() swaps the area, takes out the frame and seats the character; Begin() glides
 * the view, StartYoga() plays the audio and times the exercise, and EndYoga() schedules the way
 * back through Return() and OnCameraBack(). The _running flag is held from the first step to the
 * last. Delayed steps hold a Ref to the mat and do nothing once it is gone.
 */
#include "game/powerups/YogaMat.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Reflection.h"
#include "engine/render/Camera.h"
#include "engine/time/tween/Tween.h"
#include "game/interaction/AreaItemHooks.h"
#include "game/minigames/InteractableItemsManager.h"
#include "game/minigames/PowerupDispatch.h"
#include "game/powerups/PowerupSupport.h"
#include "game/powerups/SceneCues.h"
#include "game/powerups/SeatedBody.h"
#include "game/progression/AudioClipField.h"

namespace game {

void YogaMat::OnEnable() {
    AttachPowerup(this, true);
}

void YogaMat::OnDisable() {
    DetachPowerup(this, true);
}

void YogaMat::StartPowerup(PowerupType type) {
    // A second start mid-exercise would take the narrowed view for the player's own and never widen it.
    if (type != powerupType || _running) return;
    _running = true;
    // Without the areas' optimisation nobody answers, and the home stays as it is.
    if (std::optional<AreaName> current = AreaItemHooks::GetCurrentArea.Raise()) _lastArea = *current;
    AreaItemHooks::Initialize.RaiseIfHeard(yogaArea);

    if (InteractableItemsManager* stations = InteractableItemsManager::instance.Get())
        stations->DisableAllItemsOfType(PowerupType::Yoga);
    _frame.TakeOut();
    if (eng::Camera* cam = PowerupFrame::PlayerCamera()) {
        _camera = cam;
        // The view's place and width are saved before either changes, since Return() restores both
        // from here. A width of 60 narrows to 60 / 1.3, about 46.2.
        _glide.Remember(cam->transform());
        _camFov = cam->fieldOfView;
        cam->fieldOfView = _camFov / kFovDivisor;
    }
    if (eng::Transform* mat = _characterPosition.Get()) _character = SeatedBody::Seat(*mat, "Yoga", 0.1f);
    EventManager::UI::DoFadeAnim.RaiseIfHeard(kFade);
    eng::Ref<YogaMat> self(this);
    eng::Tween::DelayedCall(kMoveAfter, [self] {
        if (YogaMat* yoga = self.Get()) yoga->Begin();
    });
}

void YogaMat::Begin() {
    eng::Ref<YogaMat> self(this);
    auto onMat = [self] {
        if (YogaMat* yoga = self.Get()) yoga->StartYoga();
    };
    if (eng::Transform* view = _cameraPosition.Get())
        _glide.To(*view, _transitionDuration, onMat);
    else
        onMat();
}

void YogaMat::StartYoga() {
    PlayClip(_beginAudio, 1.f);
    PlayClip(_breathingAudio, kBreathingVolume);
    Invoke(&YogaMat::EndYoga, _duration);
}

// The three delays all count from this call, not from one another: the closing voice at 1.5 s, the
// fade at 4 s and the return at 4.4 s, which is 0.4 s into the fade.
void YogaMat::EndYoga() {
    SeatedBody::CrossFade(_character.Get(), "Talk", 0.1f);
    eng::Ref<YogaMat> self(this);
    eng::Tween::DelayedCall(kEndVoiceAfter, [self] {
        if (YogaMat* yoga = self.Get()) PlayClip(yoga->_endAudio, 1.f);
    });
    eng::Tween::DelayedCall(kEndFadeAfter, [] { EventManager::UI::DoFadeAnim.RaiseIfHeard(kFade); });
    eng::Tween::DelayedCall(kReturnAfter, [self] {
        if (YogaMat* yoga = self.Get()) yoga->Return();
    });
}

void YogaMat::Return() {
    // The width snaps back before the glide starts rather than easing along with it.
    if (eng::Camera* cam = _camera.Get()) cam->fieldOfView = _camFov;
    eng::Ref<YogaMat> self(this);
    _glide.Back(_transitionDuration, [self] {
        if (YogaMat* yoga = self.Get()) yoga->OnCameraBack();
    });
}

// Undoes the start once the glide is over: the earlier area, the seated character, then the frame.
// The stations are asked back with a 15 s delay, but _running clears right away, so a new start is
// accepted before they return.
void YogaMat::OnCameraBack() {
    AreaItemHooks::Initialize.RaiseIfHeard(_lastArea);
    SeatedBody::PutAway(_character.Get());
    _character = nullptr;
    EnableWithDelay(PowerupType::Yoga, kStationsBackAfter);
    _frame.Restore();
    _running = false;
}

void YogaMat::Reflect(eng::FieldTable<YogaMat>& f) {
    f.Add("powerupType", &YogaMat::powerupType, PowerupType::Yoga)
        .Add("_duration", &YogaMat::_duration, 15.f)
        .Add("_characterPosition", &YogaMat::_characterPosition)
        .Add("_cameraPosition", &YogaMat::_cameraPosition)
        .Add("_transitionDuration", &YogaMat::_transitionDuration, 0.7f)
        .Add("_beginAudio", &YogaMat::_beginAudio)
        .Add("_breathingAudio", &YogaMat::_breathingAudio)
        .Add("_endAudio", &YogaMat::_endAudio)
        .Add("yogaArea", &YogaMat::yogaArea, AreaName::BedRoom1_Area1);
}

}  // namespace game
