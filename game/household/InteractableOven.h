#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/tween/TweenHandle.h"
#include "game/framework/SoundEffect.h"
#include "game/household/HouseholdAppliance.h"

namespace eng {
template <class C>
class FieldTable;
}

namespace game {

/// The microwave: an empty hand switches its light. A task that ends at the microwave breaks it (sparks,
/// a flickering light, a dead switch) until the player mends it with pliers.
class InteractableOven : public HouseholdAppliance {
public:
    eng::Ref<eng::SceneObject> _light;
    SoundEffect onClip = SoundEffect::None;
    SoundEffect offClip = SoundEffect::None;
    /// Sparks while faulty.
    eng::Ref<eng::ParticleSystem> electric;
    eng::Ref<eng::ParticleSystem> fixParticle;
    eng::Ref<eng::ParticleSystem> sparkle;
    /// Where the player stands for the repair.
    eng::Ref<eng::Transform> interactPos;
    bool isOn = false;
    bool isFaulty = false;

    static constexpr float kStepInSeconds = 0.7f;
    static constexpr float kReachSeconds = 0.35f;
    static constexpr float kBarSeconds = 2.f;
    static constexpr float kTwistSeconds = 0.25f;
    static constexpr int kTwists = 8;
    static constexpr float kMendedAt = 3.05f;
    static const eng::Vector3 kReachPosition;
    static const eng::Vector3 kReachAngles;
    static const eng::Vector3 kTwistAngles;

    void IdleInteraction(IPickable* pickable) override;
    void InteractionAction(IPickable* pickable) override;
    void FixOven(IPickable& pickable);
    /// The flicker of a faulty light; paused while the microwave works.
    const eng::TweenHandle& FaultSequence() const { return _faultSequence; }

    static void Reflect(eng::FieldTable<InteractableOven>& f);

protected:
    bool ConcernsTask(const Task& task) override;
    void Arm(const Task& task) override;
    bool ReferencesSet() override;
    void Awake() override;

private:
    void ShowLight(bool on);
    void Mended(eng::Ref<eng::SceneObject> pliers);

    eng::TweenHandle _faultSequence;
};

}  // namespace game
