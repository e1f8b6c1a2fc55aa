/*
 * Answers the UI events of EventManager for the scene: it creates panels, shows and hides canvases
 * and the HUD, and runs screen fades. OnEnable attaches the handlers and OnDisable detaches them,
 * apart from OnUIClose. LoadPanel raises the shared open count and OnUIClose lowers it, so a
 * created panel has to report its close once for IsUIOpen to become false again. The count is
 * static and carries over from one manager to the next.
 */
#include "game/framework/UIManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/render/Camera.h"
#include "engine/scene/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/framework/EventManager.h"
#include "game/framework/HudControls.h"
#include "game/framework/ScreenFade.h"

namespace game {

namespace {
// An unset reference is skipped without a log line.
void SetActive(const eng::Ref<eng::Transform>& t, bool active) {
    if (eng::Transform* tr = t.Get()) tr->gameObject().SetActive(active);
}
}  // namespace

void UIManager::OnEnable() {
    using UI = EventManager::UI;
    UI::OpenPanel.Attach(this, &UIManager::LoadPanel);
    // Never attached twice. It stays attached while this manager is inactive and until its memory goes,
    // so panels destroyed with the scene after this manager still count their close.
    UI::OnUIClose.Detach(this, &UIManager::OnUIClose);
    UI::OnUIClose.Attach(this, &UIManager::OnUIClose);
    UI::GetUICamera.Attach(this, &UIManager::GetUICamera);
    UI::GetCashTransform.Attach(this, &UIManager::GetCashTransform);
    UI::SetCashUI().Attach(this, &UIManager::SetCashUI);
    UI::HideCanvas.Attach(this, &UIManager::HideCanvas);
    UI::ShowCanvas.Attach(this, &UIManager::ShowCanvas);
    UI::ShowHUD.Attach(this, &UIManager::ShowHUD);
    UI::HideHUD.Attach(this, &UIManager::HideHUD);
    UI::DoFadeAnim.Attach(this, &UIManager::FadeInOut);
}

// Mirrors OnEnable except for OnUIClose; an event added there needs its detach here.
void UIManager::OnDisable() {
    using UI = EventManager::UI;
    UI::OpenPanel.Detach(this, &UIManager::LoadPanel);
    UI::GetUICamera.Detach(this, &UIManager::GetUICamera);
    UI::GetCashTransform.Detach(this, &UIManager::GetCashTransform);
    UI::SetCashUI().Detach(this, &UIManager::SetCashUI);
    UI::HideCanvas.Detach(this, &UIManager::HideCanvas);
    UI::ShowCanvas.Detach(this, &UIManager::ShowCanvas);
    UI::ShowHUD.Detach(this, &UIManager::ShowHUD);
    UI::HideHUD.Detach(this, &UIManager::HideHUD);
    UI::DoFadeAnim.Detach(this, &UIManager::FadeInOut);
    if (eng::Image* img = fadeImage.Get()) ScreenFade::Stop(*img);
}

void UIManager::Start() {
    if (eng::Image* img = fadeImage.Get()) ScreenFade::In(*img, 1.f);
}

eng::SceneObject* UIManager::LoadPanel(UIPanels panel, CanvasType canvasType) {
    eng::SceneObject* created = nullptr;
    // FindPanelTemplate logs a missing template itself, so a null here only leads to the resume
    // below.
    if (const char* name = FindPanelTemplate(panel)) {
        eng::Transform* parent = GetCanvasType(canvasType);
        // Counted before it is created: a panel that closes while it starts must not take the count below 0.
        ++_uiOpenCount;
        // If the panel closes inside this call, the count goes 0, 1, 0. Counting afterwards would
        // give 0, -1, a reset to 0, then 1, and IsUIOpen would stay true with nothing open.
        created = eng::Resources::Instantiate(name, parent);
        // A panel that was never made sends no close report, so its count is taken back.
        if (!created) --_uiOpenCount;
    }
    // A caller that paused for this panel would otherwise wait for a close that never comes.
    if (!created) EventManager::Game::ResumeTimeScale.Raise();
    return created;
}

void UIManager::OnUIClose() {
    --_uiOpenCount;
    if (_uiOpenCount < 0) {
        eng::Log::Error("Negative UI Count!");
        _uiOpenCount = 0;
    }
    // The check above has already settled the lower bound; only the cap can still act, turning 101
    // into 100.
    _uiOpenCount = std::clamp(_uiOpenCount, 0, 100);
}

eng::Transform* UIManager::GetCanvasType(CanvasType canvasType) {
    if (canvasType == CanvasType::Overlay) {
        // The overlay is moved last among its siblings each time it is chosen. With no overlay
        // set, the panel falls back to the screen-space parent.
        if (eng::Transform* overlay = safeAreaOverlay.Get()) {
            overlay->SetAsLastSibling();
            return overlay;
        }
    }
    return safeAreaScreenSpace.Get();
}

void UIManager::SetCashUI(bool visible) {
    SetActive(cashTransform, visible);
}

void UIManager::SetCanvasActive(CanvasType canvasType, bool active) {
    switch (canvasType) {
        // The overlay's safe area and its canvas are switched together; screen space switches just
        // its safe area.
        case CanvasType::Overlay:
            SetActive(safeAreaOverlay, active);
            SetActive(overlayCanvas, active);
            return;
        case CanvasType::ScreenSpace:
            SetActive(safeAreaScreenSpace, active);
            return;
    }
    // Out of range: refused with a log line rather than an exception through the caller's raise.
    eng::Log::Error("UIManager: canvasType {} is out of range", static_cast<int>(canvasType));
}

void UIManager::HideCanvas(CanvasType canvasType) {
    SetCanvasActive(canvasType, false);
}

void UIManager::ShowCanvas(CanvasType canvasType) {
    SetCanvasActive(canvasType, true);
}

void UIManager::ShowHUD() {
    if (eng::CanvasGroup* group = hudCanvasGroup.Get()) {
        group->alpha = 1.f;
        group->blocksRaycasts = true;
    }
    if (HudControls* h = Hud()) h->StartShakeLoop();
}

void UIManager::HideHUD() {
    // Alpha alone would leave an invisible HUD that still takes touches, so raycasts are turned
    // off with it.
    if (eng::CanvasGroup* group = hudCanvasGroup.Get()) {
        group->alpha = 0.f;
        group->blocksRaycasts = false;
    }
    if (HudControls* h = Hud()) h->StopShakeLoop();
}

// Looked up on each call and not kept. Callers must handle null, as the group may be unset or
// carry no HudControls.
HudControls* UIManager::Hud() const {
    if (HudControls* h = hud.Get()) return h;
    eng::CanvasGroup* group = hudCanvasGroup.Get();
    return group ? group->gameObject().GetComponent<HudControls>() : nullptr;
}

void UIManager::FadeInOut(float seconds) {
    if (eng::Image* img = fadeImage.Get()) ScreenFade::OutAndIn(*img, seconds);
}

void UIManager::Reflect(eng::FieldTable<UIManager>& f) {
    f.Add("uiCamera", &UIManager::uiCamera)
        .Add("fadeImage", &UIManager::fadeImage)
        .Add("safeAreaScreenSpace", &UIManager::safeAreaScreenSpace)
        .Add("safeAreaOverlay", &UIManager::safeAreaOverlay)
        .Add("overlayCanvas", &UIManager::overlayCanvas)
        .Add("cashTransform", &UIManager::cashTransform)
        .Add("hud", &UIManager::hud)
        .Add("hudCanvasGroup", &UIManager::hudCanvasGroup);
}

}  // namespace game
