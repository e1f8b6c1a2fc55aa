#include "game/powerups/UI_PunchBag.h"

#include "engine/core/Reflection.h"
#include "engine/ui/Button.h"
#include "game/framework/EventManager.h"
#include "game/framework/UIPanel.h"

namespace game {

void UI_PunchBag::Init() {
    _leaving = false;
    if (eng::Button* b = punchBtn.Get()) b->SetInteractable(true);
}

void UI_PunchBag::OnEnable() {
    if (eng::Button* b = _stopGameplayButton.Get())
        b->onClick.AddListener(this, &UI_PunchBag::OnClick_StopGameplay);
    if (eng::Button* b = punchBtn.Get()) b->onClick.AddListener(this, &UI_PunchBag::OnClick_Punch);
}

void UI_PunchBag::OnDisable() {
    if (eng::Button* b = _stopGameplayButton.Get()) b->onClick.RemoveAllListeners();
    if (eng::Button* b = punchBtn.Get()) b->onClick.RemoveAllListeners();
}

void UI_PunchBag::OnClick_StopGameplay() {
    // A second press in the same frame would stop the bag twice.
    if (_leaving) return;
    _leaving = true;
    // The close is reported before the bag's stop runs; the panel goes at the end of the frame.
    if (!gameObject().GetComponent<UIPanel>()) EventManager::UI::OnUIClose.Raise();
    UIPanel::CloseOrDestroy(gameObject());
    OnStopGame.Invoke();
}

void UI_PunchBag::OnClick_Punch() {
    OnPunch.Invoke();
}

void UI_PunchBag::Reflect(eng::FieldTable<UI_PunchBag>& f) {
    f.Add("_stopGameplayButton", &UI_PunchBag::_stopGameplayButton).Add("punchBtn", &UI_PunchBag::punchBtn);
}

}  // namespace game
