/*
 * Switches a piece of bread between plain and toast, keeping its kind, its registry entry and its
 * material in step. Going home runs through the same switch, so a toasted piece leaves the Toast
 * registry and gets its plain look back.
 */
#include "game/interaction/PickableBread.h"

#include "engine/core/Reflection.h"
#include "engine/render/Renderer.h"
#include "game/framework/EventManager.h"

namespace game {

namespace {
constexpr eng::Vector3 kSliceHome{-0.03f, 0.f, 0.f};
}  // namespace

void PickableBread::OnPickUp(eng::Transform& hand) {
    BasePickableObject::OnPickUp(hand);
    EventManager::PlayerAnimations::PickTrigger.Raise();
    ResetSlice();
}

void PickableBread::ResetSlice() {
    if (eng::Transform* s = slice.Get()) s->SetLocalPosition(kSliceHome);
}

// Toast is looked up as a kind of its own, and the bread stays listed as plain bread as well.
void PickableBread::ChangeItemType(game::ItemType itemType) {
    // A kind other than Toast or PlainBread goes through this call only and leaves registry and
    // material untouched.
    ReplaceKind(itemType);
    if (itemType == ItemType::Toast) {
        EventManager::Interactions::PickUpItemRegister.Raise(ItemType::Toast, this);
        Paint(toastMat);
    } else if (itemType == ItemType::PlainBread) {
        EventManager::Interactions::PickUpItemUnRegister.Raise(ItemType::Toast, this);
        Paint(originalMat);
    }
}

void PickableBread::ResetObject() {
    ChangeItemType(ItemType::PlainBread);
    BasePickableObject::ResetObject();
    ResetSlice();
    // A holder has to set its callback again after a reset.
    _onContainedPickUp = nullptr;
}

void PickableBread::Paint(const std::shared_ptr<eng::Material>& material) {
    // With no material assigned, the renderers keep the look they have.
    if (!material) return;
    for (eng::Renderer* r : Renderers())
        r->SetSharedMaterial(material);
}

void PickableBread::Reflect(eng::FieldTable<PickableBread>& f) {
    f.Add("slice", &PickableBread::slice)
        .Add("toastMat", &PickableBread::toastMat)
        .Add("originalMat", &PickableBread::originalMat);
}

}  // namespace game
