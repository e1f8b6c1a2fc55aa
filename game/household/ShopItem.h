#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/framework/GameEnum.h"

namespace eng {
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

// clang-format off
#define GAME_SHOPITEM_VALUES(X) \
    X(Honey, 0) X(Milk, 1) X(Eggs, 2) X(Cereal, 3) X(Bread, 4) X(MilkBottle, 5) X(Apple, 6) X(Juice, 7)
// clang-format on

/// The grocery kinds of the phone shop; the delivery box shows its model of each kind by this name.
GAME_ENUM(Shopitem, GAME_SHOPITEM_VALUES)

/// One grocery button on the phone shop's shelf.
class ShopItem : public eng::Behaviour {
public:
    Shopitem type = Shopitem::Honey;
    eng::Ref<eng::Button> btn;
    /// Set once the item has been tapped into the basket.
    bool purchsed = false;

    static void Reflect(eng::FieldTable<ShopItem>& f);
};

}  // namespace game
