#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/household/HouseholdInteractable.h"
#include "game/progression/CutScene.h"

namespace eng {
class AudioClip;
class Collider;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class PickableFoodTray;

/// The take-away meal: its task lights a pick-up spot outside; walking in calls a drone with a burger
/// tray or a pizza box, taken from under the hovering drone and eaten at the lunch spot in a cutscene.
class InteractableFoodDelivery : public HouseholdInteractable {
public:
    static constexpr float kFollowSeconds = 3.f;
    static constexpr float kApproachSeconds = 6.f;
    static constexpr float kExitDelay = 1.f;
    static constexpr float kExitSeconds = 1.5f;
    static constexpr float kMarkerHeight = 1.5f;
    /// Real time until the eaten meal's container is back at its place.
    static constexpr float kContainerReturnSeconds = 15.f;

    eng::Ref<eng::Transform> drone;
    eng::Ref<eng::Transform> foodTrayCarrier;
    eng::Ref<PickableFoodTray> burgerTray;
    eng::Ref<PickableFoodTray> pizzaBox;
    /// The current task's container.
    eng::Ref<PickableFoodTray> foodTray;
    std::vector<eng::Vector3> deliveryPath;
    std::vector<eng::Vector3> exitPath;
    eng::Ref<eng::Collider> _pickupCollider;
    eng::Ref<eng::SceneObject> _pickupZone;
    std::shared_ptr<eng::AudioClip> droneSound;
    /// The target the meal reports; this object is also listed under it.
    InteractionTarget lunchInteraction = InteractionTarget::None;
    eng::Ref<eng::Collider> _lunchCollider;
    eng::Ref<eng::SceneObject> _lunchZone;
    /// 0 before the delivery, 1 after it.
    int interactionStep = 0;
    game::CutScene finishScene = game::CutScene::None;

    InteractableFoodDelivery() { hooksTasks = true; }

    void SetActive(bool state);
    void InteractionAction(IPickable* /*pickable*/) override {}
    void OnTriggerEnter(eng::Collider& other) override;
    void ResetObject(PickableFoodTray& container);

    static void Reflect(eng::FieldTable<InteractableFoodDelivery>& f);

protected:
    void Start() override;
    bool ConcernsTask(const Task& task) override;
    void Arm(const Task& task) override;

private:
    void DeliverFood();
    void OnArrived();
    void OnFoodTrayPickUp();
    void EnableLunchZone() { ShowLunchZone(true); }
    void DisableLunchZone() { ShowLunchZone(false); }
    void ShowLunchZone(bool on);
    void HaveLunch();
    void MoveMarkerAbove(eng::SceneObject* spot);
};

}  // namespace game

namespace game {

/// On each of the food delivery's two trigger spots: hands the spot's entries to the delivery.
class FoodDeliveryTrigger : public eng::Behaviour {
public:
    eng::Ref<InteractableFoodDelivery> owner;

    void OnTriggerEnter(eng::Collider& other) override;

    static void Reflect(eng::FieldTable<FoodDeliveryTrigger>& f);
};

}  // namespace game
