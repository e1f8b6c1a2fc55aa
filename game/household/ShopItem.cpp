/*
 * Registers a grocery button's kind, button reference and basket flag with the reflection table.
 */
#include "game/household/ShopItem.h"

#include "engine/core/Reflection.h"

namespace game {

void ShopItem::Reflect(eng::FieldTable<ShopItem>& f) {
    f.Add("type", &ShopItem::type).Add("btn", &ShopItem::btn).Add("purchsed", &ShopItem::purchsed, false);
}

}  // namespace game
