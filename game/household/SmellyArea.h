#pragma once

#include "engine/core/Ref.h"
#include "game/household/HouseholdInteractable.h"

namespace eng {
class Collider;
class ParticleSystem;
class Renderer;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// One of the three smelly spots of a smell task, sprayed with the perfume. Every spot arms for a task
/// that ends at the third spot; the first starts the task's game, the second sends its character off
/// and the third drops the perfume once the task is done.
class SmellyArea : public HouseholdInteractable {
public:
    eng::Ref<eng::ParticleSystem> smell;
    eng::Ref<eng::ParticleSystem> sparkle;
    /// A stain decal; optional.
    eng::Ref<eng::Renderer> render2D;
    eng::Ref<eng::Collider> _colldier;

    static constexpr float kDecalShowSeconds = 0.25f;
    static constexpr float kDecalHideSeconds = 1.5f;
    static constexpr float kBodyTurnSeconds = 0.2f;
    /// The view pitches to this height above the spot.
    static constexpr float kLookHeight = 1.f;
    static constexpr float kGestureBlend = 0.05f;
    static constexpr float kPatrolDelay = 2.f;
    /// Real time, after the task's completion.
    static constexpr float kDropSeconds = 2.f;

    SmellyArea() { hooksTasks = true; }

    void InteractionAction(IPickable* pickable) override;

    static void Reflect(eng::FieldTable<SmellyArea>& f);

protected:
    bool ConcernsTask(const Task& task) override;
    void Arm(const Task& task) override;
    void Disarm() override;

private:
    void SprayArea(IPickable& perfume);
    void StartSpray();
    void SendCharacterOff();
};

}  // namespace game
