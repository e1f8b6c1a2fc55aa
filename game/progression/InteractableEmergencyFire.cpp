/*
 * Runs one fire from lit to put out. An interaction with a held item locks input, switches on the
 * arm rig and starts two routines side by side: one silences and hides the flames, the other turns
 * the view, sweeps the arm and hands over to the base interaction. The _spraying flag guards the
 * run: it blocks a second start and tells StopSpraying whether there is anything to undo. Normal
 * end and early stop both release the rig and give input back, but only the normal end raises
 * OnFireExtinguished.
 */
#include "game/progression/InteractableEmergencyFire.h"

#include <algorithm>

#include "engine/anim/RigBuilder.h"
#include "engine/anim/TwoBoneIKConstraint.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/time/Time.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"
#include "engine/ui/WaypointIndicator.h"
#include "game/framework/EventManager.h"
#include "game/framework/GameManager.h"
#include "game/framework/PlayerReferenceManager.h"

namespace game {

namespace {
constexpr float kLookSeconds = 0.2f;
constexpr float kReachSeconds = 0.35f;
constexpr float kSweepSeconds = 0.75f;
// Four legs of 0.75 s fill the 3 s that SpraySeconds leaves after the look and the first move
// (3.95 - 0.2 - 0.75), so these values have to change together.
constexpr int kSweepLegs = 4;
const eng::Vector3 kReachAngles{-150.3f, -62.5f, -121.4f};
const eng::Vector3 kSweepFrom{-0.076f, -0.196f, 1.617f};
const eng::Vector3 kSweepTo{0.076f, 0.196f, 1.617f};

PlayerReferenceManager* Refs() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->PlayerReferenceManager.Get() : nullptr;
}

eng::TwoBoneIKConstraint* Arm() {
    PlayerReferenceManager* r = Refs();
    return r ? r->twoBoneIKConstraint.Get() : nullptr;
}

void SetRig(bool on) {
    if (PlayerReferenceManager* r = Refs())
        if (eng::RigBuilder* rig = r->playerRigBuilder.Get()) rig->SetEnabled(on);
}

void SetWeight(float w) {
    if (eng::TwoBoneIKConstraint* arm = Arm()) arm->weight = w;
}

// Switching on also activates the indicator's own object and its direct parent, because an enabled
// component under an inactive object stays hidden. Switching off disables just the component.
void SetIndicator(const eng::Ref<eng::WaypointIndicator>& ref, bool on) {
    eng::WaypointIndicator* wp = ref.Get();
    if (!wp) return;
    wp->SetEnabled(on);
    if (!on) return;
    wp->gameObject().SetActive(true);
    if (eng::Transform* parent = wp->transform().parent()) parent->gameObject().SetActive(true);
}
}  // namespace

// The sweep's tweens stay bound to the player's transforms they move; the id lets a give-up stop them.
std::string InteractableEmergencyFire::TweenId() const {
    // The instance id keeps one fire's stop from killing the tweens of another.
    return "EmergencyFire:" + std::to_string(GetInstanceID());
}

bool InteractableEmergencyFire::isBurning() const {
    // Turns false when FlamesOut hides the flames, while isSpraying can still be true for the rest
    // of the sweep.
    const eng::SceneObject* flames = fire.Get();
    return flames && flames->activeSelf();
}

void InteractableEmergencyFire::OnDisable() {
    StopSpraying();
}

void InteractableEmergencyFire::ActivateFire() {
    if (eng::SceneObject* flames = fire.Get()) flames->SetActive(true);
    if (eng::Collider* c = trigger.Get()) c->SetEnabled(true);
    SetIndicator(waypointIndicatorObj, true);
    if (eng::AudioSource* s = fireSource.Get())
        if (s->clip && !s->isPlaying()) s->Play();
}

void InteractableEmergencyFire::DeActivateFire() {
    StopSpraying();
    if (eng::SceneObject* flames = fire.Get()) flames->SetActive(false);
    if (eng::Collider* c = trigger.Get()) c->SetEnabled(false);
    SetIndicator(waypointIndicatorObj, false);
}

// A spraying cut short must not count later, and must not leave the player without input.
void InteractableEmergencyFire::StopSpraying() {
    if (!_spraying) return;
    _spraying = false;
    // Stops both routines, so a stop before FlamesOut has finished its wait leaves the flames
    // burning unless the caller hides them, as DeActivateFire does.
    StopAllRoutines();
    _look.Kill();
    eng::Tween::Kill(TweenId());
    SetRig(false);
    SetWeight(0.f);
    EventManager::InputEvents::EnableInput.RaiseIfHeard();
    EventManager::UI::ShowInteractionUI.RaiseIfHeard();
}

void InteractableEmergencyFire::InteractionAction(IPickable* pickable) {
    if (_spraying || !pickable) return;
    _spraying = true;
    EventManager::UI::HideInteractionUI.RaiseIfHeard();
    EventManager::InputEvents::DisableInput.RaiseIfHeard();
    EventManager::Sounds::PlaySoundOneShotEnum.RaiseIfHeard(SoundEffect::Spray, 1.f);
    eng::SceneObject& held = pickable->Transform().gameObject();
    SetRig(true);
    // The IK target starts at the held item with zero weight, so the arm does not snap when the
    // rig comes on; Spray raises the weight afterwards.
    if (eng::TwoBoneIKConstraint* arm = Arm()) {
        if (eng::Transform* target = arm->target.Get()) target->SetPosition(held.transform().position());
        arm->weight = 0.f;
    }
    if (eng::Collider* c = trigger.Get()) c->SetEnabled(false);
    SetIndicator(waypointIndicatorObj, false);
    StartRoutine(FlamesOut());
    StartRoutine(Spray(eng::Ref<eng::SceneObject>(&held)));
}

eng::Routine InteractableEmergencyFire::FlamesOut() {
    // This wait runs on real time and Spray on game time, so a changed time scale shifts the
    // moment the flames vanish within the sweep.
    co_await eng::RealSeconds(FlamesOutSeconds);
    if (eng::AudioSource* s = fireSource.Get()) {
        s->Stop();
        s->clip = nullptr;
    }
    if (eng::SceneObject* flames = fire.Get()) flames->SetActive(false);
}

eng::Routine InteractableEmergencyFire::Spray(eng::Ref<eng::SceneObject> held) {
    // The turn is kept in _look so that StopSpraying can cancel it; an empty ViewTurn stands in
    // when the event returns nothing.
    if (eng::Transform* at = targetLookAt.Get())
        _look =
            ViewEvents::LookAtTarget.Raise(at->position(), kLookSeconds, kLookSeconds).value_or(ViewTurn{});
    co_await eng::Seconds(kLookSeconds);
    eng::TwoBoneIKConstraint* arm = Arm();
    eng::Transform* target = arm ? arm->target.Get() : nullptr;
    if (target) {
        eng::DOLocalRotate(*target, kReachAngles, kReachSeconds).SetId(TweenId());
        eng::DOLocalMove(*target, kSweepFrom, kSweepSeconds).SetId(TweenId());
    }
    // Blends the arm in while the target is already moving. Clamping t makes the last step land on
    // a weight of exactly 1, whatever the frame length.
    for (float t = 0.f; t < kReachSeconds;) {
        co_await eng::NextFrame();
        t = std::min(kReachSeconds, t + eng::Time::deltaTime());
        SetWeight(t / kReachSeconds);
    }
    // The first move takes 0.75 s and the blend has used 0.35 s of it, so 0.4 s remain before the
    // target reaches kSweepFrom.
    co_await eng::Seconds(kSweepSeconds - kReachSeconds);
    // The arm is looked up again because it may have gone during the waits. With Yoyo, four legs
    // end back at kSweepFrom.
    if (eng::Transform* t = Arm() ? Arm()->target.Get() : nullptr)
        eng::DOLocalMove(*t, kSweepTo, kSweepSeconds)
            .SetLoops(kSweepLegs, eng::LoopType::Yoyo)
            .SetId(TweenId());
    co_await eng::Seconds(SpraySeconds - kLookSeconds - kSweepSeconds);
    // Cleared before anything else, so that a DeActivateFire or OnDisable triggered by the calls
    // below finds nothing to stop and does not hand input back twice.
    _spraying = false;
    SetRig(false);
    SetWeight(0.f);
    EventManager::InputEvents::EnableInput.RaiseIfHeard();
    EventManager::UI::ShowInteractionUI.RaiseIfHeard();
    // The item may have been destroyed during the spraying, so its IPickable is fetched again
    // through the reference and the base gets null if it is gone.
    eng::SceneObject* item = held.Get();
    BaseInteractable::InteractionAction(item ? item->GetComponent<IPickable>() : nullptr);
    OnFireExtinguished.RaiseIfHeard();
}

void InteractableEmergencyFire::Reflect(eng::FieldTable<InteractableEmergencyFire>& f) {
    f.Add("targetLookAt", &InteractableEmergencyFire::targetLookAt)
        .Add("fire", &InteractableEmergencyFire::fire)
        .Add("trigger", &InteractableEmergencyFire::trigger)
        .Add("fireSource", &InteractableEmergencyFire::fireSource)
        .Add("waypointIndicatorObj", &InteractableEmergencyFire::waypointIndicatorObj);
}

}  // namespace game
