/*
 * Runs a power-up station from its first day to the granted reward. Start either initialises the
 * station or hides it until a day start finds the saved day far enough along. SetActive is the one
 * place that decides whether it is visible and usable, and the zone handlers check that state
 * before filling. A finished countdown leads to the rewarded video, whose reward callback
 * announces the power-up's key for handlers elsewhere to act on.
 */
#include "game/minigames/InteractableItem.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/time/tween/Ease.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"
#include "game/framework/EventManager.h"
#include "game/framework/GameManager.h"
#include "game/framework/PlayerReferenceManager.h"
#include "game/framework/SavedDay.h"
#include "game/framework/UtilityClass.h"
#include "game/minigames/IPowerup.h"
#include "game/progression/AudioClipField.h"
#include "game/rewards/CustomizationItemSO.h"
#include "game/services/ZelkCoreWrapper.h"

namespace game {

namespace {
// Seconds between two turns of the icon panel; the next constant is the time of one full turn of
// the model.
constexpr float kTurnWait = 0.5f;
constexpr float kSpinSeconds = 7.f;
}  // namespace

bool InteractableItem::Available() const {
    return SavedDayNumber() >= enablesAtLevel;
}

void InteractableItem::Start() {
    _started = true;
    if (Available()) return Init();
    _waitingForDay = true;
    EventManager::Day::OnDayStart.Attach(this, &InteractableItem::CheckAvailability);
    // This is the station's own method: it switches the parts and the collider, not this object,
    // so the behaviour can still hear the day start it has just attached to.
    SetActive(false);
}

void InteractableItem::OnEnable() {
    // Start attaches the day wait itself; a reactivated station that still waits attaches it again.
    if (_started && _waitingForDay)
        EventManager::Day::OnDayStart.Attach(this, &InteractableItem::CheckAvailability);
    HookPet(true);
}

void InteractableItem::OnDisable() {
    // `_waitingForDay` is left as it is, so OnEnable knows whether to attach the wait again.
    EventManager::Day::OnDayStart.Detach(this, &InteractableItem::CheckAvailability);
    HookPet(false);
    StopTurning();
}

void InteractableItem::HookPet(bool attach) {
    if (!IsPetStation()) return;
    eng::Hook(attach, EventManager::Pet::InstantiateGameplayPet, this, &InteractableItem::OnGameplayPet);
}

void InteractableItem::CheckAvailability(std::shared_ptr<DayData> /*day*/) {
    // With enablesAtLevel 3, the start of day 2 returns here and the wait goes on; day 3 ends it.
    // The saved day is read rather than the event's argument, so it must already be up to date
    // when the event is raised.
    if (!Available()) return;
    _waitingForDay = false;
    EventManager::Day::OnDayStart.Detach(this, &InteractableItem::CheckAvailability);
    Init();
}

void InteractableItem::Init() {
    SetActive(true);
    // The target is static, so the first station to find the player sets it for them all. If the
    // manager or its player reference is missing, the station is still shown but doesn't turn.
    if (!visualTarget) {
        GameManager* gm = GameManager::Instance();
        if (PlayerReferenceManager* refs = gm ? gm->PlayerReferenceManager.Get() : nullptr)
            visualTarget = &refs->transform();
    }
    if (visualTarget) StartTurning();
}

void InteractableItem::SetActive(bool state) {
    bool shown = state;
    if (shown && IsPetStation()) {
        // A station whose pet the player already owns never comes back.
        const std::string id = item ? item->itemId : std::string();
        // Any state but Locked counts as owned, including the Selected state that Pet_3D saves.
        shown = UtilityClass::GetItemState(id) == ItemState::Locked;
    }
    if (eng::Transform* c = _canvas.Get()) c->gameObject().SetActive(shown);
    if (eng::Transform* r = _renderer.Get()) r->gameObject().SetActive(shown);
    if (eng::SceneObject* z = _zone.Get()) z->SetActive(shown);
    // The centre ray finds the station by the collider on its own object.
    if (eng::Collider* body = gameObject().GetComponent<eng::Collider>()) body->SetEnabled(shown);
    // Follows the result and not the request: asking an owned pet's station to show leaves it
    // unusable.
    _canInteract = shown;
}

void InteractableItem::EnableItem() {
    SetActive(true);
    if (visualTarget) StartTurning();
}

void InteractableItem::DisableItem() {
    if (visualTarget) StopTurning();
    SetActive(false);
}

void InteractableItem::StartTurning() {
    // Stopping first means a repeated start replaces the routine and the tween, so two never run
    // side by side. An object inactive in the hierarchy gets neither.
    StopTurning();
    if (!gameObject().activeInHierarchy()) return;
    _turning = StartRoutine(TurnRoutine());
    // Adds 360 degrees about the local Y axis every 7 seconds, about 51 degrees a second. A full
    // turn ends where it began and the easing is linear, so the endless restart shows no jump.
    if (eng::Transform* r = _renderer.Get())
        _rendererTween =
            eng::DOLocalRotate(*r, {0.f, 360.f, 0.f}, kSpinSeconds, eng::RotateMode::LocalAxisAdd)
                .SetEase(eng::Ease::Linear)
                .SetLoops(-1, eng::LoopType::Restart);
}

void InteractableItem::StopTurning() {
    // The handles are emptied after use, so a second call has nothing left to stop.
    if (_turning) StopRoutine(_turning);
    _turning = {};
    _rendererTween.Kill();
    _rendererTween = {};
}

eng::Routine InteractableItem::TurnRoutine() {
    // Two waits of 0.5 s put the first turn a full second after the start; later ones follow every
    // 0.5 s.
    co_await eng::Seconds(kTurnWait);
    co_await eng::Seconds(kTurnWait);
    for (;;) {
        TurnToTarget();
        co_await eng::Seconds(kTurnWait);
    }
}

void InteractableItem::TurnToTarget() {
    eng::Transform* target = visualTarget.Get();
    eng::Transform* panel = _canvas.Get();
    if (!target || !panel) return;
    const eng::Vector3 to = target->position() - panel->position();
    // A target straight above or below gives no heading; atan2(0, 0) would swing the panel to a
    // fixed direction.
    if (to.x == 0.f && to.z == 0.f) return;
    // Heading only: the panel stays upright, its face towards the player.
    const float heading = std::atan2(to.x, to.z) * 57.2957795f;
    // Heading 0 lies along +z because x is the first argument. A player due +x gives atan2(1, 0),
    // or 90 degrees, so the panel is set to 270 and its back axis points at the player.
    panel->SetEulerAngles({0.f, heading + 180.f, 0.f});
}

void InteractableItem::OnZoneEnter(eng::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    if (!Available() || !_canInteract || GameManager::isDayCompleted) return;
    const std::optional<BasePickableObject*> held = EventManager::Items::GetCurrentHeldItem.Raise();
    // An empty answer and a null item both count as empty hands. Only stations flagged for it
    // start while something is held.
    if (!held || !*held || _isSafeWithItemInHand) StartFill();
}

void InteractableItem::OnZoneExit(eng::Collider& other) {
    if (!other.gameObject().CompareTag("Player") || GameManager::isDayCompleted) return;
    StopFill();
}

void InteractableItem::StartFill() {
    if (eng::SceneObject* badge = _adIconGameObject.Get()) badge->SetActive(false);
    eng::Ref<InteractableItem> self = this;
    // The countdown can outlast the station, so the callback holds a Ref and tests it before the
    // call.
    EventManager::Powerups::StartCountdown.RaiseIfHeard([self] {
        if (self) self->OnFillComplete();
    });
}

void InteractableItem::StopFill() {
    // The event names no station, so it stops the countdown whichever station began it.
    EventManager::Powerups::StopCountdown.RaiseIfHeard();
    if (eng::SceneObject* badge = _adIconGameObject.Get()) badge->SetActive(true);
}

void InteractableItem::OnFillComplete() {
    // Comes before the checks, so the badge is back and the countdown ended even when no video
    // follows. The day may have been completed while the countdown ran, hence the test below.
    StopFill();
    if (GameManager::isDayCompleted) return;
    ZelkCoreWrapper* ads = ZelkCoreWrapper::Instance();
    if (!ads) {
        eng::Log::Warning("{}: no ads facade; the {} power-up is not offered", transform().Path(),
                          game::ToString(powerupType));
        return;
    }
    eng::Ref<InteractableItem> self = this;
    // Nothing is granted here; the power-up starts only if the reward callback runs and the
    // station still exists.
    ads->ShowRewardedVideo(
        [self] {
            if (self) self->Reward_Powerup();
        },
        {}, PowerupPlacement(powerupType));
}

void InteractableItem::Reward_Powerup() {
    EventManager::Sounds::PlaySoundOneShotEnum.RaiseIfHeard(SoundEffect::ActionPerformed, 1.f);
    EnablePowerup();
}

void InteractableItem::EnablePowerup() {
    if (_onRewardGrantClip) EventManager::Sounds::PlaySoundOneShotClip.RaiseIfHeard(_onRewardGrantClip, 1.f);
    // The station doesn't know who handles its key. A Pet_3D set to Dog, for example, answers Dog
    // and ignores the rest.
    EventManager::Powerups::OnPowerupStart.RaiseIfHeard(powerupType);
}

void InteractableItem::OnGameplayPet(std::string petId) {
    // Another pet's id leaves this station as it is.
    if (item && petId == item->itemId) SetActive(false);
}

// The third arguments repeat the defaults in the class, so change both together. `visualTarget` is
// left out because it is found at run time.
void InteractableItem::Reflect(eng::FieldTable<InteractableItem>& f) {
    f.Add("item", &InteractableItem::item)
        .Add("powerupType", &InteractableItem::powerupType, PowerupType::None)
        .Add("_canvas", &InteractableItem::_canvas)
        .Add("_renderer", &InteractableItem::_renderer)
        .Add("_zone", &InteractableItem::_zone)
        .Add("_adIconGameObject", &InteractableItem::_adIconGameObject)
        .Add("_isSafeWithItemInHand", &InteractableItem::_isSafeWithItemInHand, false)
        .Add("_onRewardGrantClip", &InteractableItem::_onRewardGrantClip)
        .Add("enablesAtLevel", &InteractableItem::enablesAtLevel, 1);
}

}  // namespace game
