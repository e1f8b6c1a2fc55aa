#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "game/household/HouseholdInteractable.h"

namespace eng {
class Animator;
class AudioClip;
class Collider;
class Transform;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class DayData;

/// The pet stand: from its day on, its cat and dog play in turn while the player is near and its sign
/// faces the player; standing in it (or tapping it) opens the customisation panel on the pet tab.
class InteractablePetShop : public HouseholdInteractable {
public:
    static constexpr float kNearDistance = 6.f;
    static constexpr float kAnimSeconds = 5.f;
    static constexpr float kSoundVolume = 0.6f;
    /// Real seconds the panel takes to be built before it is switched to the pet tab.
    static constexpr float kTabDelay = 0.05f;

    /// What the signs face and the distance is measured to: the player root, taken by the first stand.
    static inline eng::Ref<eng::Transform> visualTarget;

    eng::Ref<eng::Transform> _canvas;
    eng::Ref<eng::Animator> dogAnim;
    eng::Ref<eng::Animator> catAnim;
    std::vector<std::shared_ptr<eng::AudioClip>> sounds;
    std::vector<std::string> animationList{"Idle", "Jump", "Eat"};
    int enablesAtLevel = 1;
    int selectedAnim = 0;
    float _animChangeTime = 0.f;

    /// The saved day index plus one has reached `enablesAtLevel`.
    bool isAvailable() const;
    bool alive() const { return _alive; }

    void CheckAvailability(std::shared_ptr<DayData> day);
    void Init();
    void StartFill();
    void StopFill();
    void OnFillComplete();
    void IdleInteraction(IPickable* pickable) override;
    void OpenShop();

    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;

    static void Reflect(eng::FieldTable<InteractablePetShop>& f);

protected:
    void Start() override;
    void OnDisable() override;

private:
    eng::Routine SignRoutine();
    eng::Routine PetRoutine();
    void PlayNextAnimations();
    void SetPetsAnimating(bool on);

    bool _alive = false;
};

}  // namespace game
