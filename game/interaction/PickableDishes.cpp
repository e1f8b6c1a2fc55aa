/*
 * Keeps the look of a plate stack in step with its kind: a kind change sets the height of the top
 * plate and shows or hides the leftovers together.
 */
#include "game/interaction/PickableDishes.h"

#include "engine/core/Reflection.h"

namespace game {

namespace {
// Leftovers lift the top plate a little.
constexpr float kCleanTopY = 0.07f;
constexpr float kDirtyTopY = 0.087f;
}  // namespace

void PickableDishes::ChangeItemType(game::ItemType itemType) {
    BasePickableObject::ChangeItemType(itemType);
    if (itemType == ItemType::CleanDishes)
        CleanThePlates();
    else if (ItemType() == ItemType::DirtyDishes)
        DirtyThePlates();
}

void PickableDishes::ResetObject() {
    BasePickableObject::ResetObject();
    // Runs after the base reset, so dirty is the last kind set and the plates are dressed to
    // match.
    ChangeItemType(ItemType::DirtyDishes);
}

void PickableDishes::ShowPlates(bool dirty) {
    if (eng::Transform* top = topPlate.Get()) {
        eng::Vector3 p = top->localPosition();
        // Only y changes; dirty plates put the top one 0.017 higher than clean ones.
        p.y = dirty ? kDirtyTopY : kCleanTopY;
        top->SetLocalPosition(p);
    }
    for (auto& t : _trash)
        if (eng::SceneObject* o = t.Get()) o->SetActive(dirty);
}

void PickableDishes::Reflect(eng::FieldTable<PickableDishes>& f) {
    f.Add("canThrow", &PickableDishes::canThrow, false)
        .Add("topPlate", &PickableDishes::topPlate)
        .Add("_trash", &PickableDishes::_trash);
}

}  // namespace game
