/*
 * Carries a baby from hand to floor and keeps its AI off in between. Picking up switches the AI
 * off and runs the holder's callback if there is one; dropping works out a spot on the navigation
 * mesh, places and turns the baby there, and switches the AI on again as the last step. Tutorial
 * events, heard only while the component is enabled, block and allow the drop.
 */
#include "game/interaction/PickableBaby.h"

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Physics.h"
#include "game/framework/EventManager.h"
#include "game/framework/GameManager.h"
#include "game/interaction/HintOutline.h"
#include "game/interaction/IBabyAI.h"

namespace game {

namespace {
constexpr float kGroundProbe = 10.f;
constexpr float kNavMeshReach = 2.f;
// The player's root is at the feet; the probe starts a little higher so the floor there is met.
constexpr float kProbeLift = 0.5f;

uint32_t GroundMask() {
    uint32_t mask = eng::kDefaultRaycastLayers;
    // A name without a layer gives a negative index and is skipped, as shifting by a negative
    // count is undefined. A layer 8, for example, would clear bit 8 (value 256).
    for (const char* name : {"Player", "HandsProps"})
        if (int l = eng::Layers::NameToLayer(name); l >= 0) mask &= ~(1u << l);
    return mask;
}
}  // namespace

void PickableBaby::OnEnable() {
    EventManager::TutorialOnboarding::StartOnboardingTutorial.Attach(this, &PickableBaby::DisableDrop);
    EventManager::TutorialOnboarding::CompleteOnboardingTutorial.Attach(this, &PickableBaby::EnableDrop);
}

void PickableBaby::OnDisable() {
    EventManager::TutorialOnboarding::StartOnboardingTutorial.Detach(this, &PickableBaby::DisableDrop);
    EventManager::TutorialOnboarding::CompleteOnboardingTutorial.Detach(this, &PickableBaby::EnableDrop);
}

void PickableBaby::OnPickUp(eng::Transform& hand) {
    BasePickableObject::OnPickUp(hand);
    if (auto* ai = gameObject().GetComponent<IBabyAI>()) ai->DisableAI();
    EventManager::PlayerAnimations::PickTrigger.Raise();
    // The member is emptied before the call, so the callback runs once and may set a new one
    // without it being wiped afterwards.
    if (auto callback = std::exchange(OnContainedPickUp_, nullptr)) callback();
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::BabyGiggle, 1.f);
    if (eng::Animator* a = animator.Get()) a->CrossFadeInFixedTime("Laying", 0.1f);
}

eng::Vector3 PickableBaby::DropPoint() const {
    const eng::Transform* root = PlayerRoot();
    const eng::Vector3 feet = root ? root->position() : transform().position();
    if (!root) return feet;
    const eng::Vector3 ahead = feet + root->forward() * dropDistanceMultiplier;
    eng::RaycastHit hit;
    // The ray starts 0.5 above the height of the feet and reaches 10 down, so it meets ground from
    // 0.5 above to 9.5 below that height.
    if (!eng::Physics::Raycast(ahead + eng::Vector3{0.f, kProbeLift, 0.f}, {0.f, -1.f, 0.f}, hit,
                               kGroundProbe, GroundMask(), eng::QueryTriggerInteraction::Ignore)) {
        eng::Log::Warning("No ground detected below hand.");
        return feet;
    }
    eng::NavMeshHit nav;
    // The mesh point may lie up to 2 units from the hit, so the baby can end up a little beside
    // the spot the ray found.
    if (!eng::NavMesh::SamplePosition(hit.point, nav, kNavMeshReach, eng::NavMesh::AllAreas)) {
        eng::Log::Warning("No NavMesh found near drop point.");
        return feet;
    }
    return nav.position;
}

void PickableBaby::OnDrop() {
    LeaveHand();
    const eng::Vector3 at = DropPoint();
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::ItemDrop, 1.f);
    isDropped = true;
    transform().SetParent(nullptr, true);
    transform().SetPosition(at);
    if (const eng::Transform* root = PlayerRoot()) {
        eng::Vector3 look = root->position() - at;
        look.y = 0.f;
        // After a fallback to the feet the offset is zero and has no direction, so the old
        // rotation stays. Otherwise a player one unit along +x from the baby gives atan2(1, 0), a
        // yaw of 90 degrees.
        if (glm::length(look) > 1e-4f) {
            const float yaw = glm::degrees(std::atan2(look.x, look.z));
            transform().SetEulerAngles({0.f, yaw, 0.f});
        }
    }
    if (auto* c = collider.Get()) c->SetEnabled(true);
    transform().SetLocalScale(dropScale);
    EventManager::Interactions::ItemDropEvent.Raise(ItemType());
    ResetLayer();
    EventManager::Haptics::PlayHaptic.Raise(GameHaptic::Warning);
    SetKinematic(true);
    if (eng::Animator* a = animator.Get()) a->Play("sit");
    if (experienceObj == ExperienceType::OnDrop)
        EventManager::Experience::AddDropUpExperience.Raise(ItemType());
    if (auto* ai = gameObject().GetComponent<IBabyAI>()) ai->EnableAI();
}

void PickableBaby::Reflect(eng::FieldTable<PickableBaby>& f) {
    f.Add("dropDistanceMultiplier", &PickableBaby::dropDistanceMultiplier, 1.f)
        .Add("dropScale", &PickableBaby::dropScale, eng::Vector3{2.2f, 2.2f, 2.2f})
        .Add("animator", &PickableBaby::animator);
}

}  // namespace game
