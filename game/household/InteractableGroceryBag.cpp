#include "game/household/InteractableGroceryBag.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/time/tween/TransformTweens.h"
#include "game/framework/EventManager.h"
#include "game/household/PropReturn.h"
#include "game/household/TaskHooks.h"
#include "game/interaction/GenericBaseChangeable.h"

namespace game {

namespace {
constexpr float kJumpHeight = 0.5f;

bool IsGrocery(ItemType type) {
    return type == ItemType::Apple || type == ItemType::MilkBox;
}
}  // namespace

void InteractableGroceryBag::Awake() {
    hooksTasks = true;
    HouseholdAppliance::Awake();
}

bool InteractableGroceryBag::ConcernsTask(const Task& task) {
    return TaskHooks::LastStepTargets(task, interactableType);
}

void InteractableGroceryBag::Arm(const Task& /*task*/) {
    // A new shopping round: a bag still full from the last one keeps its look until it goes home.
    containedItems.clear();
}

void InteractableGroceryBag::InteractionAction(IPickable* pickable) {
    if (Refuses(pickable)) return;
    // Only the entries of the held kind place it: an apple never goes in again for the milk's entry.
    for (ItemType accepted : requiredItems)
        if (accepted == pickable->ItemType() && IsGrocery(accepted)) PlaceItem(*pickable);
}

void InteractableGroceryBag::PlaceItem(IPickable& pickable) {
    _frame.Lock(ApplianceFrame::LockOrder::InteractionUIFirst);
    eng::Transform& t = pickable.Transform();
    t.SetParent(&transform(), true);
    eng::DOScale(t, itemScale, kJumpSeconds);
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::Swoosh, 1.f);
    eng::Ref<InteractableGroceryBag> self(this);
    eng::Ref<eng::SceneObject> item(&t.gameObject());
    _frame.Play(*this, {{kJumpSeconds, [self, item] {
                             InteractableGroceryBag* bag = self.Get();
                             eng::SceneObject* o = item.Get();
                             if (bag) bag->Placed(o ? o->GetComponent<IPickable>() : nullptr);
                         }}});
    eng::DOLocalJump(t, eng::Vector3{0.f}, kJumpHeight, 1, kJumpSeconds);
}

void InteractableGroceryBag::Placed(IPickable* item) {
    if (item) {
        HouseholdAppliance::InteractionAction(item);
        containedItems.push_back(item->ItemType());
        PropReturn::HideAndReturn(*item, kReturnSeconds);
    }
    _frame.Unlock();
    EventManager::Interactions::EmptyHand.Raise();
    if (!IsFull()) return;
    // A bag without a changeable prop counts its contents but never becomes a filled bag.
    auto* own = gameObject().GetComponent<GenericBaseChangeable>();
    if (!own) return;
    own->ChangeItemType(ItemType::FilledGroceryBag);
    EnableWaypoint();
}

bool InteractableGroceryBag::IsFull() const {
    return std::ranges::all_of(requiredItems, [this](ItemType wanted) {
        return std::ranges::find(containedItems, wanted) != containedItems.end();
    });
}

void InteractableGroceryBag::Reflect(eng::FieldTable<InteractableGroceryBag>& f) {
    f.Add("itemScale", &InteractableGroceryBag::itemScale, eng::Vector3{1.f});
}

}  // namespace game
