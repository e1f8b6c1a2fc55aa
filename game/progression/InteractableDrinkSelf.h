#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Routine.h"
#include "game/interaction/InteractionTarget.h"
#include "game/interaction/ItemType.h"

namespace eng {
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class DayData;
class Task;

/// Watches for tasks the player does on themself: once such a task is active, picking up its mug
/// drinks it and picking up its food eats it, and the task completes.
class InteractableDrinkSelf : public eng::Behaviour {
public:
    static constexpr float kRaiseSeconds = 1.f;
    static constexpr float kSipSeconds = 2.f;
    static constexpr float kLowerSeconds = 0.5f;
    static constexpr float kHalfBiteSeconds = 0.5f;

    bool canDrink = false;
    bool canEat = false;
    InteractionTarget interactionTarget = InteractionTarget::None;
    /// Where the hand holds the mug while drinking.
    eng::Ref<eng::Transform> ikTarget;
    eng::Ref<eng::ParticleSystem> coffeeParticle;
    /// Clip names under assets/audio/.
    std::string deliciousSound;
    std::vector<std::string> taskClips;
    /// The player's right hand, which plays the bites.
    eng::Ref<eng::Animator> animatorRightHand;

    void OnNewTaskAdded(std::shared_ptr<Task> task);
    void PlayTaskAudio(std::shared_ptr<Task> task);
    void OnItemPickUp(ItemType type);
    bool IsSequenceRunning() const { return _running; }
    const std::shared_ptr<Task>& armedTask() const { return _task; }

    static void Reflect(eng::FieldTable<InteractableDrinkSelf>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Bind(bool on);
    void Disarm();
    void OnTaskEnded(std::shared_ptr<Task> task);
    void OnDayStart(std::shared_ptr<DayData>) { Disarm(); }
    eng::Routine Drink();
    eng::Routine Eat();
    eng::Routine MoveArm(float from, float to, float seconds);
    eng::Routine CallOutLater();
    void FollowIkTarget();
    std::shared_ptr<Task> _task;
    bool _running = false;
};

}  // namespace game
