/*
 * Shows and hides a panel with one line of text in answer to two interaction events. The handlers
 * are attached while the component is enabled, and each Attach needs a Detach with the same object
 * and method.
 */
#include "game/framework/PromptManager.h"

#include "engine/core/Reflection.h"
#include "game/framework/EventManager.h"

namespace game {

void PromptManager::ShowPrompt(std::string name) {
    if (auto* panel = promptPanel.Get(); panel && !panel->activeSelf()) panel->SetActive(true);
    // The text is set even when the panel was already open, which is how a second name takes over.
    if (auto* text = promptText.Get()) text->SetText(name);
}

void PromptManager::HidePrompt() {
    if (auto* panel = promptPanel.Get(); panel && panel->activeSelf()) panel->SetActive(false);
}

void PromptManager::OnEnable() {
    EventManager::Interactions::ShowItemName.Attach(this, &PromptManager::ShowPrompt);
    EventManager::Interactions::HideItemName.Attach(this, &PromptManager::HidePrompt);
}

void PromptManager::OnDisable() {
    EventManager::Interactions::ShowItemName.Detach(this, &PromptManager::ShowPrompt);
    EventManager::Interactions::HideItemName.Detach(this, &PromptManager::HidePrompt);
}

void PromptManager::Reflect(eng::FieldTable<PromptManager>& f) {
    f.Add("promptPanel", &PromptManager::promptPanel).Add("promptText", &PromptManager::promptText);
}

}  // namespace game
