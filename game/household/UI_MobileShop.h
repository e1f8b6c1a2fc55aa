#pragma once

#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/household/ShopItem.h"

namespace eng {
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// The phone's grocery shop: tapped items jump into the basket, the complete button shows at the third
/// and hands every tapped item to whoever opened the shop. Orders are free; the shop closes only by
/// completing one. Game time stands still while it is open, so all its timing is real time.
class UI_MobileShop : public eng::Behaviour {
public:
    static constexpr int kItemsToBuy = 3;
    /// Real seconds without a tap before the shop points at what to tap next.
    static constexpr float kIdleHintSeconds = 3.f;

    std::vector<eng::Ref<ShopItem>> items;
    /// The tapped items, in tap order.
    std::vector<eng::Ref<ShopItem>> purchased;
    eng::Ref<eng::Transform> basket;
    eng::Ref<eng::Button> completeBtn;
    eng::Ref<eng::Text> purchaseCount;
    /// Called once with `purchased` when the complete button is pressed.
    std::function<void(std::vector<eng::Ref<ShopItem>>)> onComplete;
    /// Real time of the last tap or hint.
    float lastActivity = 0.f;

    /// A tap on the item at `index`; an item already in the basket stays there.
    void Select(size_t index);
    void Complete();
    int purchasedCount() const { return static_cast<int>(purchased.size()); }

    static void Reflect(eng::FieldTable<UI_MobileShop>& f);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ShowCount();
    void Hint(eng::Transform& target);

    bool _completed = false;
};

}  // namespace game
