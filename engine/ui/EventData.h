#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace eng {

class BaseRaycaster;

/// One thing under a pointer, with what is needed to sort it against the rest.
struct RaycastResult {
    Ref<SceneObject> gameObject;
    Ref<BaseRaycaster> module;
    /// Along the pointer's ray from its camera (0 for overlays).
    float distance = 0.f;
    /// Screen-space overlay results sort above everything else.
    bool overlay = false;
    bool hasCamera = false;
    float cameraDepth = 0.f;
    int sortingOrder = 0;
    /// Draw order within the canvases (later draws on top); 0 for 3D hits.
    int depth = 0;
    int index = 0;
    Vector2 screenPosition{0.f};
    Vector3 worldPosition{0.f};
    Vector3 worldNormal{0.f};

    bool isValid() const { return gameObject.Get() != nullptr; }
};

/// True when `a` is above `b` for touches.
bool RaycastBefore(const RaycastResult& a, const RaycastResult& b);

/// Numbers as stored and logged.
enum class InputButton : int { Left = 0, Right = 1, Middle = 2 };

/// One pointer (a finger, or the mouse as id -1) as the event system tracks it across frames.
class PointerEventData {
public:
    int pointerId = -1;
    InputButton button = InputButton::Left;
    Vector2 position{0.f};
    /// Movement since the last frame.
    Vector2 delta{0.f};
    Vector2 pressPosition{0.f};
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    /// The object the pointer is over (and its ancestors in `hovered`).
    Ref<SceneObject> pointerEnter;
    /// The object that took the press (its down handler, or its click handler when it has no down handler).
    Ref<SceneObject> pointerPress;
    /// The object actually under the pointer at press time.
    Ref<SceneObject> rawPointerPress;
    /// The object that takes drags from this press.
    Ref<SceneObject> pointerDrag;
    /// The previous pointerPress, for counting double taps.
    Ref<SceneObject> lastPress;
    std::vector<Ref<SceneObject>> hovered;
    bool eligibleForClick = false;
    bool dragging = false;
    /// Handlers may clear it in OnInitializePotentialDrag to drag from the first pixel.
    bool useDragThreshold = true;
    int clickCount = 0;
    float clickTime = 0.f;

    void SetPointerPress(SceneObject* o) {
        if (pointerPress.Get() == o) return;
        lastPress = pointerPress;
        pointerPress = Ref<SceneObject>(o);
    }
    bool IsPointerMoving() const { return delta.x * delta.x + delta.y * delta.y > 0.f; }
};

}  // namespace eng
