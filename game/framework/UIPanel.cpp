/*
 * Closes panels so that each reports to the UI count once, finds the newest open one and turns
 * panel ids into template names.
 */
#include "game/framework/UIPanel.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "game/framework/EventManager.h"
#include "game/framework/UIPanels.h"

namespace game {

void UIPanel::Close() {
    Report();
    world().Destroy(&gameObject());
}

// Goes through Close when it can, so that a counted panel is also reported.
void UIPanel::CloseOrDestroy(eng::SceneObject& object) {
    if (UIPanel* panel = object.GetComponent<UIPanel>())
        panel->Close();
    else
        object.world().Destroy(&object);
}

void UIPanel::Back() {
    if (eng::Button* b = backButton.Get()) {
        // A set button takes over completely: neither Close nor the resume below is called from
        // here.
        b->Press();
        return;
    }
    Close();
    EventManager::Game::ResumeTimeScale.Raise();
}

UIPanel* UIPanel::Top(const eng::World& world) {
    // Objects are found in creation order, so the last open one is the newest.
    UIPanel* top = nullptr;
    // A closed panel may still be found until its destruction is carried out.
    for (UIPanel* p : world.FindObjectsOfType<UIPanel>())
        if (!p->_reported && !p->gameObject().IsDestroying()) top = p;
    return top;
}

void UIPanel::Reflect(eng::FieldTable<UIPanel>& f) {
    f.Add("backButton", &UIPanel::backButton);
}

void UIPanel::Report() {
    // A second report would take another open panel out of the count.
    if (_reported) return;
    _reported = true;
    EventManager::UI::OnUIClose.Raise();
}

const char* FindPanelTemplate(UIPanels panel) {
    const char* name = NameOf(panel);
    if (name && eng::Resources::Exists(name)) return name;
    eng::Log::Error("Prefab with name '{}' not found in Resources.", game::ToString(panel));
    return nullptr;
}

}  // namespace game
