#include "game/screens/HudKeyboard.h"

#include "engine/core/Reflection.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/framework/ButtonPointerDownListener.h"
#include "game/framework/UIPanel.h"
#include "game/screens/UI_HUD.h"

namespace game {

namespace {

/// What a finger could press: shown, and no canvas group above it lets touches through or forbids them.
bool Touchable(eng::SceneObject* object) {
    if (!object || !object->activeInHierarchy()) return false;
    if (!eng::CanvasGroup::AllowsInteraction(*object) || !eng::CanvasGroup::BlocksRaycasts(*object))
        return false;
    eng::Button* button = object->GetComponent<eng::Button>();
    return !button || button->IsInteractable();
}

struct KeyBinding {
    eng::KeyCode key;
    eng::SceneObject* (*button)(const UI_HUD&);
    void (UI_HUD::*press)();
};

const KeyBinding kBindings[] = {
    {eng::KeyCode::E, [](const UI_HUD& h) { return UI_HUD::ObjectOf(h.interactionButton.Get()); },
     &UI_HUD::OnInteractionBtnDown},
    {eng::KeyCode::Q, [](const UI_HUD& h) { return UI_HUD::ObjectOf(h.dropButton.Get()); },
     &UI_HUD::OnDropBtnDown},
    {eng::KeyCode::H, [](const UI_HUD& h) { return UI_HUD::ObjectOf(h.hintBtn.Get()); },
     &UI_HUD::OnClickHint},
};

}  // namespace

void HudKeyboard::Awake() {
    if (!hud) hud = gameObject().GetComponent<UI_HUD>();
}

void HudKeyboard::Update() {
    UI_HUD* h = hud.Get();
    if (!h || !h->isActiveAndEnabled()) return;
    for (const KeyBinding& b : kBindings)
        if (eng::Input::GetKeyDown(b.key) && Touchable(b.button(*h))) (h->*b.press)();
    if (!eng::Input::GetKeyDown(eng::KeyCode::Escape)) return;
    // Esc is back: the newest open panel goes first; only with none open does it pause.
    if (UIPanel* top = UIPanel::Top(world()))
        top->Back();
    else if (Touchable(UI_HUD::ObjectOf(h->pauseBtn.Get())))
        h->OnClickPauseBtn();
}

void HudKeyboard::Reflect(eng::FieldTable<HudKeyboard>& f) {
    f.Add("hud", &HudKeyboard::hud);
}

}  // namespace game
