#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/time/RoutineScheduler.h"
#include "engine/time/tween/TweenHandle.h"
#include "game/framework/PowerupType.h"
#include "game/interaction/InteractionContracts.h"

namespace eng {
class AudioClip;
class Collider;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class DayData;

/// A power-up station in the home: a spinning model, an icon panel that turns to the player and a
/// walk-in zone. Standing in the zone fills the HUD countdown, whose end plays the rewarded video that
/// grants the station's power-up; the interact button reaches the same video through IInteractionAd.
class InteractableItem : public eng::Behaviour, public IInteractionAd {
public:
    /// The pet's customisation item; read by pet stations only.
    std::shared_ptr<CustomizationItemSO> item;
    /// What every icon panel turns to: the player root once the first station has started.
    static inline eng::Ref<eng::Transform> visualTarget;
    PowerupType powerupType = PowerupType::None;
    eng::Ref<eng::Transform> _canvas;
    eng::Ref<eng::Transform> _renderer;
    eng::Ref<eng::SceneObject> _zone;
    eng::Ref<eng::SceneObject> _adIconGameObject;
    bool _isSafeWithItemInHand = false;
    std::shared_ptr<eng::AudioClip> _onRewardGrantClip;
    /// First day number (1-based) on which the station stands in the home.
    int enablesAtLevel = 1;

    /// Shown and usable, with the turning and the spin when there is a player to turn to.
    void EnableItem();
    void DisableItem();
    /// Shows or hides panel, model and zone together; a pet station whose pet is owned stays hidden.
    void SetActive(bool state);
    /// The saved day has reached the station's first day.
    bool Available() const;
    bool IsPetStation() const { return powerupType == PowerupType::Dog || powerupType == PowerupType::Cat; }
    bool CanInteract() const { return _canInteract; }

    /// The video badge goes and the HUD starts its countdown, whose end plays the video.
    void StartFill();
    /// The HUD stops its countdown and the badge comes back.
    void StopFill();
    /// The zone's walk-in and walk-out, from the zone's own trigger.
    void OnZoneEnter(eng::Collider& other);
    void OnZoneExit(eng::Collider& other);

    std::shared_ptr<CustomizationItemSO> Item() override { return item; }
    PowerupType Type() override { return powerupType; }
    bool EmptyHands() override { return !_isSafeWithItemInHand; }
    bool Enabled() override { return _canInteract; }
    std::shared_ptr<eng::AudioClip> RewardClip() override { return _onRewardGrantClip; }
    void StopAdFill() override { StopFill(); }

    static void Reflect(eng::FieldTable<InteractableItem>& f);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Init();
    void CheckAvailability(std::shared_ptr<DayData> day);
    void OnFillComplete();
    void Reward_Powerup();
    void EnablePowerup();
    void OnGameplayPet(std::string petId);
    void StartTurning();
    void StopTurning();
    void TurnToTarget();
    eng::Routine TurnRoutine();
    void HookPet(bool attach);

    bool _canInteract = false;
    bool _waitingForDay = false;
    bool _started = false;
    eng::RoutineHandle _turning;
    eng::TweenHandle _rendererTween;
};

}  // namespace game
