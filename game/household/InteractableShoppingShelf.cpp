/*
 * Empties a delivery box or a fruit bucket onto the shelf slots. Both paths disable input, turn
 * the view, gather the contents and let PlaceOnSlots schedule staggered jumps; the number placed
 * then tells FinishUnpacking when to hide the container and give input back. The jumps and the
 * clean-up run on delays after the call has returned, so their callbacks hold Refs and check them.
 */
#include "game/household/InteractableShoppingShelf.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"
#include "game/framework/EventManager.h"
#include "game/household/FruitBasket.h"
#include "game/interaction/DeliveryBox.h"
#include "game/player/PlayerLook.h"

namespace game {

namespace {

constexpr eng::Vector3 kOpenBoxTilt{23.248f, 78.694f, 6.439f};
constexpr float kTiltDelay = 0.2f;
constexpr float kTiltSeconds = 0.2f;
constexpr float kStraightenSeconds = 0.01f;

// Runs when an item's jump has ended. Making the body dynamic or the collider solid any earlier
// would let physics work against the tween.
void Land(const eng::Ref<eng::Transform>& item) {
    eng::Transform* t = item.Get();
    if (!t) return;
    if (auto* body = t->gameObject().GetComponent<eng::Rigidbody>()) body->isKinematic = false;
    if (auto* c = t->gameObject().GetComponent<eng::Collider>()) c->SetEnabled(true);
}

}  // namespace

void InteractableShoppingShelf::InteractionAction(IPickable* pickable) {
    if (!pickable) return;
    switch (pickable->ItemType()) {
        case ItemType::FilledFruitBucket:
            FruitsPlacements(*pickable);
            break;
        case ItemType::DeliveryBox:
            GroceryPlacement(*pickable);
            break;
        default:
            break;
    }
}

int InteractableShoppingShelf::PlaceOnSlots(const std::vector<eng::Transform*>& contents) {
    int i = 0;
    for (eng::Transform* item : contents) {
        // The first unset slot ends the filling, even if later slots are set. Items left over keep
        // their parent and are not counted.
        if (i >= static_cast<int>(points.size()) || !points[i]) {
            eng::Log::Warning("{}: no slot {} on the shelf; the rest stays in the container",
                              transform().Path(), i);
            break;
        }
        // Each item starts 0.1 seconds after the one before: the third, with i = 2, starts at 0.6
        // and lands at 0.9.
        const float d = kFirstJump + kJumpGap * static_cast<float>(i);
        // With the slot as parent, local zero is the slot itself, which is what the jump and the
        // straightening aim for.
        item->SetParent(points[i].Get(), true);
        // The target is worked out now, from the local scale under the new parent, so this has to
        // follow SetParent. A local scale of 0.5 grows to 1.
        eng::DOScale(*item, item->localScale() * 2.f, kJumpSeconds).SetDelay(d);
        eng::Ref<eng::Transform> ref(item);
        eng::DOLocalJump(*item, eng::Vector3{0.f}, kJumpPower, 1, kJumpSeconds).SetDelay(d).OnComplete([ref] {
            Land(ref);
        });
        eng::Tween::DelayedCall(
            d, [] { EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::Swoosh, 1.f); });
        // Has no delay, so the item is already straight when its jump begins.
        eng::DOLocalRotate(*item, eng::Vector3{0.f}, kStraightenSeconds);
        ++i;
    }
    return i;
}

void InteractableShoppingShelf::GroceryPlacement(IPickable& pickable) {
    EventManager::InputEvents::DisableInput.Raise();
    auto* box = pickable.Transform().gameObject().GetComponent<DeliveryBox>();
    PlayerLook::LookAtTarget(transform().position(), kTurnSeconds, {}, kTurnSeconds);
    if (box) box->OpenBox();
    // The tilt runs from 0.2 to 0.4 seconds, ending just as the first item jumps.
    eng::DOLocalRotate(pickable.Transform(), kOpenBoxTilt, kTiltSeconds).SetDelay(kTiltDelay);
    std::vector<eng::Transform*> groceries;
    // Inactive groceries are left out, so they use up no slot and add no waiting time.
    if (box)
        for (auto& [name, ref] : box->allItems)
            if (eng::SceneObject* o = ref.Get(); o && o->activeSelf()) groceries.push_back(&o->transform());
    const int placed = PlaceOnSlots(groceries);
    BaseInteractable::InteractionAction(&pickable);
    FinishUnpacking(pickable, placed, true);
}

void InteractableShoppingShelf::FruitsPlacements(IPickable& pickable) {
    EventManager::InputEvents::DisableInput.Raise();
    auto* bucket = pickable.Transform().gameObject().GetComponent<FruitBasket>();
    PlayerLook::LookAtTarget(transform().position(), kTurnSeconds, {}, kTurnSeconds);
    std::vector<eng::Transform*> fruits;
    if (bucket)
        for (auto& fruit : bucket->apples)
            if (PluckableFruit* f = fruit.Get()) fruits.push_back(&f->transform());
    const int placed = PlaceOnSlots(fruits);
    BaseInteractable::InteractionAction(&pickable);
    FinishUnpacking(pickable, placed, false);
}

void InteractableShoppingShelf::FinishUnpacking(IPickable& container, int placed, bool closeBox) {
    eng::Ref<eng::SceneObject> object(&container.Transform().gameObject());
    // With three items placed this gives 0.7 seconds: the last jump began at 0.6 and is still in
    // the air until 0.9. Hiding the container then does not hide the items, as they already belong
    // to their slots. With none placed it is 0.4.
    const float end = kFirstJump + kJumpGap * static_cast<float>(placed);
    eng::Tween::DelayedCall(end, [object, closeBox] {
        eng::SceneObject* o = object.Get();
        if (o) o->SetActive(false);
        // The hand is emptied and input enabled even if the container is gone, otherwise the
        // player would stay without input.
        EventManager::Interactions::EmptyHand.Raise();
        EventManager::InputEvents::EnableInput.Raise();
        if (closeBox && o)
            if (auto* box = o->GetComponent<DeliveryBox>()) box->CloseBox();
    });
    if (!object->GetComponent<BasePickableObject>()) return;
    // The minute counts from this call, not from the moment the container is hidden.
    _resetCallback = eng::Tween::DelayedCall(kResetSeconds, [object] {
        if (eng::SceneObject* o = object.Get())
            if (auto* prop = o->GetComponent<BasePickableObject>()) prop->ResetObject();
    });
}

void InteractableShoppingShelf::Reflect(eng::FieldTable<InteractableShoppingShelf>& f) {
    f.Add("points", &InteractableShoppingShelf::points);
}

}  // namespace game
