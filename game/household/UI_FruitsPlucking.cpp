/*
 * Counts picked fruits on screen and offers the close button when picking is over. While enabled,
 * the panel listens to two static events of FruitPlucking: one advances the counter, the other
 * reveals the button. A press closes the panel first and then raises onPanelClose.
 */
#include "game/household/UI_FruitsPlucking.h"

#include "engine/core/Format.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/framework/EventManager.h"
#include "game/framework/UIPanel.h"
#include "game/household/FruitBasket.h"
#include "game/household/FruitPlucking.h"

namespace game {

namespace {
// The counter reads out of three whatever the bucket needs.
constexpr int kShownTotal = 3;
}  // namespace

void UI_FruitsPlucking::OnEnable() {
    FruitPlucking::onFruitPluck.Attach(this, &UI_FruitsPlucking::UpdateCount);
    FruitPlucking::onFruitsCollected.Attach(this, &UI_FruitsPlucking::EnableExit);
    if (eng::Button* b = closeBtn.Get()) b->onClick.AddListener(this, &UI_FruitsPlucking::ClosePanel);
    ShowCount();
    BasePickableObject* held = EventManager::Items::GetCurrentHeldItem.Raise().value_or(nullptr);
    auto* bucket = held ? held->gameObject().GetComponent<FruitBasket>() : nullptr;
    // Empty hands, an item that is no FruitBasket and an already filled bucket all open the exit
    // now, since waiting for onFruitsCollected could leave the player without a way out.
    if (!bucket || bucket->ItemType() == ItemType::FilledFruitBucket) EnableExit();
}

void UI_FruitsPlucking::OnDisable() {
    // The events are static and can outlive this panel, so both handlers have to come off here.
    FruitPlucking::onFruitPluck.Detach(this, &UI_FruitsPlucking::UpdateCount);
    FruitPlucking::onFruitsCollected.Detach(this, &UI_FruitsPlucking::EnableExit);
    if (eng::Button* b = closeBtn.Get()) b->onClick.RemoveListeners(this);
}

void UI_FruitsPlucking::UpdateCount() {
    // The count feeds only the text; the exit waits for onFruitsCollected, not for 3/3.
    ++pluckedCount;
    ShowCount();
}

void UI_FruitsPlucking::ShowCount() {
    if (eng::Text* t = pluckedTxt.Get()) t->SetText(eng::Format("{}/{}", pluckedCount, kShownTotal));
}

void UI_FruitsPlucking::EnableExit() {
    if (eng::Button* b = closeBtn.Get()) b->gameObject().SetActive(true);
}

void UI_FruitsPlucking::ClosePanel() {
    // Closing reports UI.OnUIClose once; the tree then lowers the player.
    if (auto* panel = gameObject().GetComponent<UIPanel>()) {
        panel->Close();
    } else {
        // With no UIPanel to report the close, it is raised here before the object is destroyed.
        EventManager::UI::OnUIClose.Raise();
        world().Destroy(&gameObject());
    }
    FruitPlucking::onPanelClose.Raise();
}

void UI_FruitsPlucking::Reflect(eng::FieldTable<UI_FruitsPlucking>& f) {
    f.Add("pluckedTxt", &UI_FruitsPlucking::pluckedTxt).Add("closeBtn", &UI_FruitsPlucking::closeBtn);
}

}  // namespace game
