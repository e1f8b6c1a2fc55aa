/*
 * Moves tapped fruits from the tree into the bucket. A fruit does not touch the bucket itself: its
 * tap raises onFruitClick, which the enabled bucket answers by taking the fruit, counting it and
 * raising onFruitPluck. The bucket's pluckCount is both the number of fruits held and the index of
 * the next free place.
 */
#include "game/household/FruitBasket.h"

#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/time/tween/TransformTweens.h"
#include "game/framework/EventManager.h"
#include "game/framework/Toast.h"
#include "game/household/FruitPlucking.h"

namespace game {

namespace {
constexpr float kToastSeconds = 1.5f;
}  // namespace

void PluckableFruit::OnPointerClick(eng::PointerEventData& /*e*/) {
    // The query may have no answer, which counts as an empty hand and leads to the hint.
    BasePickableObject* held = EventManager::Items::GetCurrentHeldItem.Raise().value_or(nullptr);
    if (held && held->gameObject().GetComponent<FruitBasket>()) {
        FruitPlucking::onFruitClick.Raise(this);
        return;
    }
    if (Toast* toast = Toast::current()) toast->Show("Find Fruits Bucket", kToastSeconds, false);
}

void PluckableFruit::Pluck() {
    // With the collider off, a second tap cannot put the same fruit into the bucket twice.
    if (eng::Collider* c = collider.Get()) c->SetEnabled(false);
}

void PluckableFruit::ResetItem() {
    if (auto* prop = gameObject().GetComponent<BasePickableObject>()) prop->ResetObject();
    if (eng::Collider* c = collider.Get()) c->SetEnabled(true);
}

void PluckableFruit::Reflect(eng::FieldTable<PluckableFruit>& f) {
    f.Add("collider", &PluckableFruit::collider);
}

void FruitBasket::OnEnable() {
    FruitPlucking::onFruitClick.Attach(this, &FruitBasket::OnFruitPluck);
}

void FruitBasket::OnDisable() {
    FruitPlucking::onFruitClick.Detach(this, &FruitBasket::OnFruitPluck);
}

void FruitBasket::OnFruitPluck(PluckableFruit* fruit) {
    // A full bucket ignores the tap and leaves the fruit on its branch.
    if (!fruit || pluckCount >= static_cast<int>(_fruitPostitions.size())) return;
    // Tested before the count goes up: with 3 required, this holds at a pluckCount of 2, for the
    // third fruit. Equality makes it happen once per filling, and later fruits still go in.
    if (pluckCount + 1 == requiredFruits) {
        ChangeItemType(ItemType::FilledFruitBucket);
        FruitPlucking::onFruitsCollected.Raise();
    }
    eng::Transform& t = fruit->transform();
    // The fruit keeps its world pose on changing parent, so the jump starts from its branch.
    t.SetParent(&transform(), true);
    eng::DOScale(t, eng::Vector3{2.f}, kGrowSeconds);
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::Swoosh, 1.f);
    if (eng::Transform* place = _fruitPostitions[pluckCount].Get())
        eng::DOJump(t, place->position(), kJumpPower, 1, kJumpSeconds).SetEase(eng::Ease::OutQuad);
    ++pluckCount;
    fruit->Pluck();
    apples.emplace_back(fruit);
    FruitPlucking::onFruitPluck.Raise();
}

void FruitBasket::ResetObject() {
    GenericBaseChangeable::ResetObject();
    // This forgets the fruits without moving them; each one goes back through its own ResetItem.
    apples.clear();
    pluckCount = 0;
}

void FruitBasket::Reflect(eng::FieldTable<FruitBasket>& f) {
    f.Add("_fruitPostitions", &FruitBasket::_fruitPostitions)
        .Add("apples", &FruitBasket::apples)
        .Add("pluckCount", &FruitBasket::pluckCount, 0)
        .Add("requiredFruits", &FruitBasket::requiredFruits, 3);
}

}  // namespace game
