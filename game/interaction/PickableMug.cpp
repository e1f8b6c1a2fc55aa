#include "game/interaction/PickableMug.h"

#include "engine/core/Reflection.h"
#include "engine/render/Renderer.h"
#include "game/framework/EventManager.h"

namespace game {

void PickableMug::OnPickUp(eng::Transform& hand) {
    BasePickableObject::OnPickUp(hand);
    EventManager::PlayerAnimations::PickTrigger.Raise();
}

void PickableMug::ResetObject() {
    BasePickableObject::ResetObject();
    if (eng::ParticleSystem* p = particle.Get()) p->Stop();
}

void PickableMug::Reflect(eng::FieldTable<PickableMug>& f) {
    f.Add("canThrow", &PickableMug::canThrow, false).Add("particle", &PickableMug::particle);
}

void PickableJuiceGlass::OnUse() {
    BasePickableObject::OnUse();
    ResetObject();
}

// The new kind joins the registry so the next step can find the glass by it.
void PickableJuiceGlass::ChangeItemType(game::ItemType itemType) {
    BasePickableObject::ChangeItemType(itemType);
    EventManager::Interactions::PickUpItemRegister.Raise(itemType, this);
}

void PickableJuiceGlass::ResetObject() {
    BasePickableObject::ResetObject();
    gameObject().SetActive(false);
}

void PickableJuiceGlass::Reflect(eng::FieldTable<PickableJuiceGlass>& f) {
    f.Add("canThrow", &PickableJuiceGlass::canThrow, false);
}

void PickableWrinkledShirt::ChangeItemType(game::ItemType itemType) {
    BasePickableObject::ChangeItemType(itemType);
    eng::Renderer* hanger = _hangerRenderer.Get();
    if (!hanger) return;
    if (itemType == ItemType::PressedTShirt)
        hanger->SetEnabled(true);
    else if (itemType == ItemType::WrinkledTShirt)
        hanger->SetEnabled(false);
}

void PickableWrinkledShirt::Reflect(eng::FieldTable<PickableWrinkledShirt>& f) {
    f.Add("canThrow", &PickableWrinkledShirt::canThrow, false)
        .Add("_hangerRenderer", &PickableWrinkledShirt::_hangerRenderer);
}

void BoxPickable::Reflect(eng::FieldTable<BoxPickable>& f) {
    f.Add("canThrow", &BoxPickable::canThrow, false);
}

}  // namespace game
