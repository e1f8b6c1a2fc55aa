/*
 * Shows a shirt's hanger when the shirt is pressed and hides it when it is wrinkled.
 */
#include "game/interaction/PickableWrinkledShirt.h"

#include "engine/core/Reflection.h"

namespace game {

void PickableWrinkledShirt::ChangeItemType(game::ItemType itemType) {
    BasePickableObject::ChangeItemType(itemType);
    eng::Renderer* hanger = _hangerRenderer.Get();
    if (!hanger) return;
    // Other kinds leave the hanger as it was.
    if (itemType == ItemType::PressedTShirt)
        hanger->SetEnabled(true);
    else if (itemType == ItemType::WrinkledTShirt)
        hanger->SetEnabled(false);
}

void PickableWrinkledShirt::ResetObject() {
    BasePickableObject::ResetObject();
    // Goes through ChangeItemType after the base reset so the hanger matches the kind the shirt
    // was authored with.
    ChangeItemType(authoredKind());
}

void PickableWrinkledShirt::Reflect(eng::FieldTable<PickableWrinkledShirt>& f) {
    f.Add("canThrow", &PickableWrinkledShirt::canThrow, false)
        .Add("_hangerRenderer", &PickableWrinkledShirt::_hangerRenderer);
}

}  // namespace game
