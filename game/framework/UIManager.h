#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/framework/UIPanels.h"

namespace eng {
class Camera;
class CanvasGroup;
class Image;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class HudControls;

/// The gameplay scene's panel service: opens panel templates by their UIPanels name under a canvas's
/// safe area and counts them for the whole process; owns the two canvases, the HUD's visibility, the
/// full-screen fade, the UI camera and the HUD coin counter.
class UIManager : public eng::Behaviour {
public:
    eng::Ref<eng::Camera> uiCamera;
    /// Full-screen image for fades; hidden while no fade runs.
    eng::Ref<eng::Image> fadeImage;
    /// Parent of screen-space panels.
    eng::Ref<eng::Transform> safeAreaScreenSpace;
    /// Parent of overlay panels.
    eng::Ref<eng::Transform> safeAreaOverlay;
    eng::Ref<eng::Transform> overlayCanvas;
    /// The HUD coin counter that coin effects fly to.
    eng::Ref<eng::Transform> cashTransform;
    /// The in-play HUD, whose hint-button shake loop follows the HUD's visibility; when not set, the
    /// HUD on the object of hudCanvasGroup.
    eng::Ref<HudControls> hud;
    /// Fades and blocks the whole HUD.
    eng::Ref<eng::CanvasGroup> hudCanvasGroup;

    /// True while any panel opened through the panel system has not reported its close.
    static bool IsUIOpen() { return _uiOpenCount > 0; }
    static int openCount() { return _uiOpenCount; }
    /// Tests and tools only: the count otherwise lives as long as the process.
    static void ResetOpenCount() { _uiOpenCount = 0; }

    /// Creates and counts the panel; null when its template is missing.
    eng::SceneObject* LoadPanel(UIPanels panel, CanvasType canvasType);
    /// A panel's close report: one fewer open, never below 0.
    void OnUIClose();
    eng::Camera* GetUICamera() { return uiCamera.Get(); }
    eng::Transform* GetCashTransform() { return cashTransform.Get(); }
    void SetCashUI(bool visible);
    void HideCanvas(CanvasType canvasType);
    void ShowCanvas(CanvasType canvasType);
    void ShowHUD();
    void HideHUD();
    /// Covers the screen from half of `seconds` for 0.2 s, in unscaled time.
    void FadeInOut(float seconds);

    static void Reflect(eng::FieldTable<UIManager>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    eng::Transform* GetCanvasType(CanvasType canvasType);
    HudControls* Hud() const;
    void SetCanvasActive(CanvasType canvasType, bool active);
    static inline int _uiOpenCount = 0;
};

}  // namespace game
