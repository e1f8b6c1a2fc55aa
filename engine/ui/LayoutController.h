#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/RectTransform.h"

namespace eng {

/// Something that sizes or places rect transforms in the layout pass (layout groups, size fitters).
/// The pass first gathers sizes from the deepest controllers up, then sets rects from the top down.
class LayoutController : public Behaviour {
public:
    /// Runs one layout pass over the given controllers (the UI system passes its enabled ones).
    static void RunAll(const std::vector<LayoutController*>& controllers);

    /// The size this controller asks for its own rect; 0 for controllers that ask nothing.
    virtual Vector2 preferredSize() const { return Vector2{0.f}; }
    virtual Vector2 minSize() const { return Vector2{0.f}; }

protected:
    /// Bottom-up: work out the size wanted from the children.
    virtual void CalculateLayoutInput() {}
    /// Top-down: set rects.
    virtual void SetLayout() = 0;
    /// Among controllers on one object, lower sets its layout first (a fitter sizes before its group places).
    virtual int orderOnObject() const { return 1; }

    void OnEnable() override;
    void OnDisable() override;
};

namespace LayoutUtility {
/// What a layout wants for `rt` along axis 0 (x) or 1 (y): the largest of its graphic's natural size and
/// its layout group's size; 0 when it has neither.
float GetPreferredSize(RectTransform& rt, int axis);
float GetMinSize(RectTransform& rt, int axis);
/// Active rect-transform children, in sibling order.
std::vector<RectTransform*> ActiveChildren(RectTransform& rt);
}  // namespace LayoutUtility

}  // namespace eng
