#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace eng {
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// One grocery button of the phone shop; `type` names the delivery box's item it orders.
struct ShopItem {
    std::string type;
    eng::Ref<eng::Button> btn;
    bool purchsed = false;

    static void Reflect(eng::FieldTable<ShopItem>& f);
};

/// The phone's grocery shop: three taps pick three groceries, and the complete button hands them to
/// whoever opened the shop. Orders are free; the shop closes only by completing one.
class UI_MobileShop : public eng::Behaviour {
public:
    static constexpr int kItemsToBuy = 3;

    std::vector<ShopItem> items;
    eng::Ref<eng::Text> counterText;
    eng::Ref<eng::Button> completeBtn;
    /// Called once with the chosen groceries, in the order they were tapped.
    std::function<void(std::vector<ShopItem>)> onComplete;

    /// A tap on the grocery button at `index`; taps after the third, or on a chosen one, do nothing.
    void Select(size_t index);
    void Complete();
    int chosenCount() const { return static_cast<int>(_chosen.size()); }

    static void Reflect(eng::FieldTable<UI_MobileShop>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowCount();

    std::vector<ShopItem> _chosen;
    bool _completed = false;
};

}  // namespace game
