/*
 * Turns uses of small household objects into visible and audible effects. A use arrives in
 * IdleInteraction, or in Open for the fridge, and flips or reads a state before starting sounds,
 * tweens or timed calls. The locker, tap and toilet end their effects by a delayed call, so a new
 * use first cancels the one still pending. The Reflect functions bind the fields to names and
 * defaults.
 */
#include "game/household/HouseFixtures.h"

#include "engine/core/Reflection.h"
#include "engine/time/Time.h"
#include "engine/time/tween/Ease.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"
#include "game/framework/EventManager.h"
#include "game/progression/AudioClipField.h"

namespace game {

namespace {
constexpr float kLockerVolume = 0.5f;

// None means no sound, so a switch whose clips keep their default flips silently.
void PlayEffect(SoundEffect effect, float volume = 1.f) {
    if (effect != SoundEffect::None) EventManager::Sounds::PlaySoundOneShotEnum.Raise(effect, volume);
}
void SetActive(const eng::Ref<eng::SceneObject>& object, bool on) {
    if (eng::SceneObject* o = object.Get()) o->SetActive(on);
}
}  // namespace

void ToggleInteraction::IdleInteraction(IPickable* /*pickable*/) {
    // The flip comes first, so the light and the sound both follow the new state.
    isOn = !isOn;
    SetActive(_light, isOn);
    PlayEffect(isOn ? onClip : offClip);
}

void ToggleInteraction::Reflect(eng::FieldTable<ToggleInteraction>& f) {
    f.Add("_light", &ToggleInteraction::_light)
        .Add("onClip", &ToggleInteraction::onClip, SoundEffect::None)
        .Add("offClip", &ToggleInteraction::offClip, SoundEffect::None)
        .Add("isOn", &ToggleInteraction::isOn, false);
}

void SoundInteraction::IdleInteraction(IPickable* /*pickable*/) {
    if (!clip) return;
    // With a 2 s clip last started at 10, a use at 12 is ignored and one at 12.1 plays.
    const float now = eng::Time::time();
    // A sound still playing is not started over.
    if (now - lastPlayed <= clip->length()) return;
    EventManager::Sounds::PlaySoundOneShotClip.Raise(clip, 1.f);
    lastPlayed = now;
}

void SoundInteraction::Reflect(eng::FieldTable<SoundInteraction>& f) {
    f.Add("clip", &SoundInteraction::clip).Add("lastPlayed", &SoundInteraction::lastPlayed, 0.f);
}

void InteractableGenericTween::IdleInteraction(IPickable* pickable) {
    HouseholdInteractable::IdleInteraction(pickable);
    AuthoredAnimation* animation = authoredAnimation.Get();
    if (!animation) return;
    // An inactive animation plays and a running one pauses. One that is active but not playing,
    // such as after a pause, starts over instead of resuming.
    if (!animation->IsActive())
        animation->Play();
    else if (animation->IsPlaying())
        animation->Pause();
    else
        animation->Restart();
}

void InteractableGenericTween::Reflect(eng::FieldTable<InteractableGenericTween>& f) {
    f.Add("authoredAnimation", &InteractableGenericTween::authoredAnimation);
}

void InteractableLocker::Awake() {
    HouseholdInteractable::Awake();
    // The closed pose is taken once, before any use can turn the door, so each closing aims at the
    // same rotation.
    _startRotation = transform().localRotation();
}

void InteractableLocker::IdleInteraction(IPickable* pickable) {
    HouseholdInteractable::IdleInteraction(pickable);
    // Both go before the branch: a delayed close left over from an earlier use would otherwise cut
    // into the new movement.
    _doorTween.Kill();
    _resetCall.Kill();
    // The flag stays true until a closing swing has finished, so a use during that swing also
    // lands here and closes again from the current angle.
    if (_isOpen) {
        ResetRotation();
        PlayEffect(SoundEffect::Locker_Close, kLockerVolume);
        return;
    }
    _isOpen = true;
    // The rotation is added to the current one. That works because this point is reached only with
    // `_isOpen` false, when the door is at its start rotation.
    _doorTween = eng::DOLocalRotate(transform(), rotationVector, rotateDuration)
                     .SetRelative(true)
                     .SetEase(eng::Ease::OutBack)
                     .SetTarget(*this);
    eng::Ref<InteractableLocker> self(this);
    // The delay counts from the start of the opening swing: with 3 s and a 0.4 s swing, the door
    // stands open for about 2.6 s.
    _resetCall = eng::Tween::DelayedCall(resetDelay, [self] {
                     if (InteractableLocker* locker = self.Get()) locker->ResetRotation();
                 }).SetTarget(*this);
    PlayEffect(SoundEffect::Locker_Open, kLockerVolume);
}

void InteractableLocker::ResetRotation() {
    _doorTween.Kill();
    eng::Transform* door = &transform();
    // The starting rotation is copied once, so the tween runs from a fixed angle even though its
    // setter keeps changing the door. A half-open door still takes the full `rotateDuration` to
    // close.
    const eng::Quaternion from = door->localRotation();
    const eng::Quaternion to = _startRotation;
    eng::Ref<InteractableLocker> self(this);
    _doorTween = eng::Tween::To<eng::Quaternion>(
                     *this, [from] { return from; }, [door](eng::Quaternion q) { door->SetLocalRotation(q); },
                     to, rotateDuration)
                     .SetEase(eng::Ease::InOutSine)
                     .OnComplete([self] {
                         if (InteractableLocker* locker = self.Get()) locker->_isOpen = false;
                     });
}

void InteractableLocker::OnDisable() {
    // Neither the swing nor the delayed close may go on moving the door after it is disabled.
    _doorTween.Kill();
    _resetCall.Kill();
    HouseholdInteractable::OnDisable();
}

void InteractableLocker::Reflect(eng::FieldTable<InteractableLocker>& f) {
    f.Add("rotationVector", &InteractableLocker::rotationVector, eng::Vector3{0.f, 90.f, 0.f})
        .Add("rotateDuration", &InteractableLocker::rotateDuration, 0.4f)
        .Add("resetDelay", &InteractableLocker::resetDelay, 3.f);
}

void InteractableSinkSimple::Start() {
    HouseholdInteractable::Start();
    // The basin water's scale at start counts as full. Fills return to it, while drains shrink the
    // water to zero.
    if (eng::SceneObject* water = sinkWater.Get()) _initialScale = water->transform().localScale();
}

void InteractableSinkSimple::IdleInteraction(IPickable* pickable) {
    HouseholdInteractable::IdleInteraction(pickable);
    state = !state;
    OnInteraction();
}

void InteractableSinkSimple::OnInteraction() {
    // Without this, water turned on at 0 s, off at 5 s and on again at 10 s would be stopped at 15
    // s by the first run's timer.
    CancelInvoke(&InteractableSinkSimple::TurnTapWaterOff);
    if (!state) return TurnTapWaterOff();
    SetActive(tapWater, true);
    SetActive(sinkWater, true);
    Level(_initialScale, kFullHeight, kFillSeconds);
    PlayEffect(SoundEffect::TapWater);
    Invoke(&InteractableSinkSimple::TurnTapWaterOff, kRunSeconds);
}

void InteractableSinkSimple::TurnTapWaterOff() {
    SetActive(tapWater, false);
    Level(eng::Vector3{0.f}, kEmptyHeight, kDrainSeconds);
    eng::Ref<eng::SceneObject> water = sinkWater;
    // Level has just replaced the handle, so the hide is tied to this drain. Attaching it before
    // that call would put it on the old tween.
    _waterLevel.OnComplete([water] { SetActive(water, false); });
}

void InteractableSinkSimple::Level(eng::Vector3 scale, float height, float seconds) {
    // Both halves of a level change go, so a drain never fights a fill still running.
    _waterLevel.Kill();
    _waterScale.Kill();
    // The handle is emptied so that, without basin water, the caller does not attach its
    // completion to a killed tween.
    _waterLevel = {};
    eng::SceneObject* water = sinkWater.Get();
    if (!water) return;
    _waterScale = eng::DOScale(water->transform(), scale, seconds).SetTarget(*this);
    _waterLevel = eng::DOLocalMoveY(water->transform(), height, seconds).SetTarget(*this);
}

void InteractableSinkSimple::Reflect(eng::FieldTable<InteractableSinkSimple>& f) {
    f.Add("state", &InteractableSinkSimple::state, false)
        .Add("tapWater", &InteractableSinkSimple::tapWater)
        .Add("sinkWater", &InteractableSinkSimple::sinkWater);
}

void InteractableToilet::IdleInteraction(IPickable* pickable) {
    HouseholdInteractable::IdleInteraction(pickable);
    state = !state;
    OnInteraction();
}

void InteractableToilet::OnInteraction() {
    // As with the tap, an earlier flush's timer must not hide the effect of a newer one.
    CancelInvoke(&InteractableToilet::TurnParticleOff);
    // Switching off ends here, with no sound and no new timer.
    if (!state) return SetActive(particleObject, false);
    SetActive(particleObject, true);
    Invoke(&InteractableToilet::TurnParticleOff, kFlushSeconds);
    PlayEffect(SoundEffect::ToiletFlush);
}

void InteractableToilet::TurnParticleOff() {
    SetActive(particleObject, false);
}

void InteractableToilet::Reflect(eng::FieldTable<InteractableToilet>& f) {
    f.Add("state", &InteractableToilet::state, false)
        .Add("particleObject", &InteractableToilet::particleObject);
}

void InteractableFridge::Open(eng::Vector3 vector) {
    // The base door's own Open runs first; the haptic and the use report then follow on each call,
    // whatever the base did.
    Interactable_SingleDoor::Open(vector);
    EventManager::Haptics::PlayHaptic.Raise(GameHaptic::Success);
    EventManager::Interactions::ItemUseEvent.Raise(ItemType::OpenFridge, interactableType);
}

}  // namespace game
