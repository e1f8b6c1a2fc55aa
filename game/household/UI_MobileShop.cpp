#include "game/household/UI_MobileShop.h"

#include <utility>

#include "engine/core/Format.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/framework/UIPanel.h"

namespace game {

void ShopItem::Reflect(eng::FieldTable<ShopItem>& f) {
    f.Add("type", &ShopItem::type).Add("btn", &ShopItem::btn).Add("purchsed", &ShopItem::purchsed, false);
}

void UI_MobileShop::OnEnable() {
    for (size_t i = 0; i < items.size(); ++i)
        if (eng::Button* b = items[i].btn.Get()) b->onClick.AddListener(this, [this, i] { Select(i); });
    if (eng::Button* b = completeBtn.Get()) {
        b->onClick.AddListener(this, &UI_MobileShop::Complete);
        b->gameObject().SetActive(chosenCount() >= kItemsToBuy);
    }
    ShowCount();
}

void UI_MobileShop::OnDisable() {
    for (ShopItem& item : items)
        if (eng::Button* b = item.btn.Get()) b->onClick.RemoveListeners(this);
    if (eng::Button* b = completeBtn.Get()) b->onClick.RemoveListeners(this);
}

void UI_MobileShop::Select(size_t index) {
    if (index >= items.size() || _completed) return;
    ShopItem& item = items[index];
    if (item.purchsed || chosenCount() >= kItemsToBuy) return;
    item.purchsed = true;
    if (eng::Button* b = item.btn.Get()) b->SetInteractable(false);
    _chosen.push_back(item);
    ShowCount();
    if (chosenCount() >= kItemsToBuy)
        if (eng::Button* b = completeBtn.Get()) b->gameObject().SetActive(true);
}

void UI_MobileShop::Complete() {
    if (_completed || chosenCount() < kItemsToBuy) return;
    _completed = true;
    // Taken first: the callback may open or close other panels.
    auto done = std::move(onComplete);
    onComplete = nullptr;
    if (done) done(_chosen);
    if (auto* panel = gameObject().GetComponent<UIPanel>())
        panel->Close();
    else
        world().Destroy(&gameObject());
}

void UI_MobileShop::ShowCount() {
    if (eng::Text* t = counterText.Get()) t->SetText(eng::Format("{}/{}", chosenCount(), kItemsToBuy));
}

void UI_MobileShop::Reflect(eng::FieldTable<UI_MobileShop>& f) {
    f.Add("items", &UI_MobileShop::items)
        .Add("counterText", &UI_MobileShop::counterText)
        .Add("completeBtn", &UI_MobileShop::completeBtn);
}

}  // namespace game
