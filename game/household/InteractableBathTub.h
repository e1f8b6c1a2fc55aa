#pragma once

#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/household/HouseholdInteractable.h"

namespace eng {
class ParticleSystem;
class SceneObject;
class Transform;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class GenericBasePickable;

/// One body of water in the tub, with its full and empty poses.
struct TubWater {
    eng::Ref<eng::SceneObject> obj;
    eng::Vector3 fillPos{0.f};
    eng::Vector3 fillScale{1.f};
    eng::Vector3 emptyPos{0.f};
    eng::Vector3 emptyScale{1.f};

    void Fill(float seconds);
    /// The water is hidden once it has sunk.
    void Empty(float seconds);

    static void Reflect(eng::FieldTable<TubWater>& f);
};

/// Where the baby is bathed: laid in, the water rises; during a bath task the baby stays until the
/// sponge has been used and the shower has run; taken out, the water drains.
class InteractableBathTub : public HouseholdInteractable {
public:
    eng::Ref<eng::Transform> babyDropPoint;
    eng::Vector3 babyScale{1.f};
    std::vector<TubWater> tubFills;
    eng::Ref<eng::ParticleSystem> shower;
    /// The tub's own sponge, back at its place whenever a baby is laid in.
    eng::Ref<GenericBasePickable> sponge;
    /// A bath task is on: the baby stays in the tub until the sponge has been used.
    bool isTaskActive = false;

    static constexpr float kFillSeconds = 2.f;
    static constexpr float kShowerSeconds = 4.f;
    static constexpr float kLookRaise = 0.8f;
    static constexpr float kTurnSeconds = 0.2f;

    InteractableBathTub() { hooksTasks = true; }

    void InteractionAction(IPickable* item) override;
    void BabyPlacementInteraction(IPickable& baby);
    void SoapInteraction(IPickable& item);
    void FillWater(std::function<void()> onComplete);
    void OnSoapApplied();
    void OnContainedBabyPickedUp();
    /// The baby now in the tub, or null.
    IPickable* ContainedBaby() const;

    static void Reflect(eng::FieldTable<InteractableBathTub>& f);

protected:
    bool ConcernsTask(const Task& task) override;
    void Arm(const Task& task) override;
    void Disarm() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnItemUse(ItemType type, InteractionTarget target);

    eng::Ref<eng::SceneObject> _containedBaby;
};

}  // namespace game
