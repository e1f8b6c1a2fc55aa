/*
 * Adds a raycaster to the UI system on enable and removes it on disable, if that system exists.
 */
#include "engine/ui/BaseRaycaster.h"

#include "engine/core/World.h"
#include "engine/ui/UISystem.h"

namespace eng {

void BaseRaycaster::OnEnable() {
    world().System<UISystem>().Register(*this);
}

void BaseRaycaster::OnDisable() {
    if (auto* ui = world().TrySystem<UISystem>()) ui->Unregister(*this);
}

}  // namespace eng
