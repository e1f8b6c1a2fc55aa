#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace eng {

class Camera;
template <class C>
class FieldTable;

/// How a canvas is placed; numbers as stored in scenes.
enum class RenderMode : int { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

/// The root of a piece of screen UI. A root canvas in a screen-space mode is sized to the screen (divided
/// by its scale factor); a nested canvas can take its own sorting order.
class Canvas : public Behaviour {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    /// The camera of a screen-space camera canvas, and the event camera of a world-space one.
    Ref<Camera> worldCamera;
    /// Distance in front of the camera for screen-space camera canvases.
    float planeDistance = 100.f;
    /// Higher draws later and takes touches first.
    int sortingOrder = 0;
    /// On a nested canvas: use its own sortingOrder instead of the parent's.
    bool overrideSorting = false;

    /// Canvas units to screen pixels; set by a CanvasScaler, otherwise 1.
    float scaleFactor() const { return _scaleFactor; }
    void SetScaleFactor(float f);

    /// No enabled canvas above it.
    bool isRootCanvas() const;
    Canvas& rootCanvas();
    /// The sorting order it draws with: its own when root or overriding, else its parent canvas's.
    int effectiveSortingOrder() const;
    /// Overlay, or a camera canvas without a camera (which then behaves as an overlay).
    bool drawsAsOverlay() const;
    /// The camera pointer rays and drawing use; null for overlays. World space falls back to the main camera.
    Camera* eventCamera() const;

    /// Engine use: fits a root screen-space canvas to the screen or its camera.
    void UpdateRootPlacement();
    /// UpdateRootPlacement for a canvas already known to be a root.
    void PlaceAsRoot();

    RectTransform& rectTransform() { return RectTransform::Ensure(gameObject()); }

    static void Reflect(FieldTable<Canvas>& f);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Canvas* ParentCanvas() const;
    float _scaleFactor = 1.f;
};

}  // namespace eng
