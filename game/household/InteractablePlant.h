#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/household/HouseholdInteractable.h"

namespace eng {
class ParticleSystem;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// A potted plant that wilts when a task has a step for it and straightens when watered with the
/// filled can. The task that ends at the plant is remembered, and its completion drops the can.
class InteractablePlant : public HouseholdInteractable {
public:
    eng::Ref<eng::ParticleSystem> splash;
    /// The part that wilts (its local Y scale); optional.
    eng::Ref<eng::Transform> scaleTransform;

    static constexpr float kWiltedScale = 0.01f;
    static constexpr float kWiltSeconds = 0.25f;
    static constexpr float kGrowSeconds = 2.f;
    static constexpr float kWalkSeconds = 0.3f;
    static constexpr float kBodyTurnSeconds = 0.4f;
    /// How far from the plant the player ends, on the side they stood.
    static constexpr float kStandOff = 1.f;
    /// Real time, after the task's completion.
    static constexpr float kDropSeconds = 2.f;

    InteractablePlant() { hooksTasks = true; }

    void InteractionAction(IPickable* pickable) override;

    static void Reflect(eng::FieldTable<InteractablePlant>& f);

protected:
    bool ConcernsTask(const Task& task) override;
    void Disarm() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Wilt(std::shared_ptr<Task> task);
    void WaterPlant(IPickable& can);
    void ScaleY(float to, float seconds);
};

}  // namespace game
