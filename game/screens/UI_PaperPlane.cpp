#include "game/screens/UI_PaperPlane.h"

#include "engine/core/Reflection.h"

namespace game {

void UI_PaperPlane::OnEnable() {
    if (eng::Button* b = flyButton.Get()) b->onPointerDown.AddListener(this, &UI_PaperPlane::Fly);
}

void UI_PaperPlane::OnDisable() {
    if (eng::Button* b = flyButton.Get()) b->onPointerDown.RemoveAllListeners();
}

void UI_PaperPlane::Fly() {
    if (_flying) return;
    _flying = true;
    StartRoutine(FlyLater());
}

// The plane's let-go closes this panel.
eng::Routine UI_PaperPlane::FlyLater() {
    co_await eng::RealSeconds(kFlyDelay);
    if (PaperPlane* plane = _plane.Get(); plane && plane->IsInHand()) plane->OnDrop();
}

void UI_PaperPlane::Reflect(eng::FieldTable<UI_PaperPlane>& f) {
    f.Add("flyButton", &UI_PaperPlane::flyButton);
}

}  // namespace game
