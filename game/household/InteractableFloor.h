#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/framework/SoundEffect.h"
#include "game/household/HouseholdInteractable.h"

namespace eng {
class ParticleSystem;
class Renderer;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// A dirty patch of floor, mopped or vacuumed. Its task shows the dirt and the cleaning things and
/// makes it a target; the chore takes it out of the ray's way again.
class InteractableFloor : public HouseholdInteractable {
public:
    eng::Ref<eng::ParticleSystem> cleanParticle;
    eng::Ref<eng::ParticleSystem> sparkle;
    eng::Ref<eng::Renderer> dirt;
    eng::Ref<eng::Transform> cleaningPos;
    SoundEffect effect = SoundEffect::TableScrub;
    std::vector<eng::Ref<eng::SceneObject>> mopObjects;

    static constexpr float kDirtShowSeconds = 0.25f;
    static constexpr float kDirtFadeSeconds = 2.f;
    static constexpr float kMopMoveSeconds = 0.5f;
    static constexpr float kMopTurnSeconds = 0.25f;
    static constexpr int kMopLegs = 6;
    static constexpr float kPoseSeconds = 0.01f;

    InteractableFloor() { hooksTasks = true; }

    void InteractionAction(IPickable* pickable) override;

    static void Reflect(eng::FieldTable<InteractableFloor>& f);

protected:
    bool ConcernsTask(const Task& task) override;
    void Arm(const Task& task) override;

private:
    void Mop(IPickable& mop);
    void Vacuum(IPickable& cleaner);
    void SetOwnCollider(bool on);
};

}  // namespace game
