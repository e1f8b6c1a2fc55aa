#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventInterfaces.h"
#include "game/powerups/FridgeItemType.h"

namespace eng {
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// A fridge tray: tapped, it asks to be pulled out; it takes items of its food into its slots and pays
/// 2 coins the first time it fills in a game.
class ItemBasket : public eng::Behaviour, public eng::IPointerClickHandler {
public:
    static constexpr int FullTrayCoins = 2;

    FridgeItemType itemType = FridgeItemType::Butter;
    std::vector<eng::Ref<eng::Transform>> positions;
    eng::Vector3 closePos{0.f};
    eng::Vector3 openOffset{0.f, 0.f, 0.6f};
    std::vector<eng::Ref<eng::SceneObject>> items;
    bool rewarded = false;
    bool isOpen = false;

    int TotalSlots() const { return static_cast<int>(positions.size()); }
    int FilledSlots() const { return static_cast<int>(items.size()); }
    bool IsFull() const { return FilledSlots() >= TotalSlots(); }
    eng::Vector3 openPos() const { return closePos + openOffset; }

    void Open();
    void Close();
    /// Takes `item` into the next slot; a full tray leaves it where it is.
    void AddItem(eng::SceneObject& item);
    /// Destroys the items and clears the reward, ready for a new game.
    void Empty();

    void OnPointerClick(eng::PointerEventData& e) override;

    static void Reflect(eng::FieldTable<ItemBasket>& f);

protected:
    void OnEnable() override;
};

}  // namespace game
