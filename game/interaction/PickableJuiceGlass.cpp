#include "game/interaction/PickableJuiceGlass.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "game/framework/EventManager.h"

namespace game {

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

}  // namespace game
