/*
 * Resizes the object's own rect, axis by axis, to the minimum or preferred size that LayoutUtility
 * reports for it.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/Reflection.h"

namespace eng {

void ContentSizeFitter::SetLayout() {
    RectTransform& rt = RectTransform::Ensure(gameObject());
    FitMode modes[2] = {horizontalFit, verticalFit};
    // Width is settled before height is measured, so a height that depends on the width sees the
    // new one.
    for (int axis = 0; axis < 2; ++axis) {
        if (modes[axis] == FitMode::Unconstrained) continue;
        float size = modes[axis] == FitMode::PreferredSize ? LayoutUtility::GetPreferredSize(rt, axis)
                                                           : LayoutUtility::GetMinSize(rt, axis);
        // An axis already at its target is not written again.
        if (rt.rect().size()[axis] != size)
            rt.SetSizeWithCurrentAnchors(
                axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
    }
}

void ContentSizeFitter::Reflect(FieldTable<ContentSizeFitter>& f) {
    f.Add("horizontalFit", &ContentSizeFitter::horizontalFit, FitMode::Unconstrained);
    f.Add("verticalFit", &ContentSizeFitter::verticalFit, FitMode::Unconstrained);
}

}  // namespace eng
