/*
 * Turns an item set before enabling into the display object and clears the item field; without
 * one, the display stays as it is.
 */
#include "game/powerups/ItemHolder.h"

#include "engine/core/Reflection.h"
#include "game/powerups/PopItem.h"

namespace game {

void ItemHolder::OnEnable() {
    PopItem* authored = item.Get();
    if (!authored) return;
    display = &authored->gameObject();
    item = nullptr;
}

void ItemHolder::Reflect(eng::FieldTable<ItemHolder>& f) {
    f.Add("item", &ItemHolder::item).Add("display", &ItemHolder::display);
}

}  // namespace game
