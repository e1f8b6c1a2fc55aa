/*
 * Lays children out in a row or column, with one code path for both directions. Each axis is
 * handled either as the main axis, where children follow one another, or as the cross axis, where
 * each is placed on its own. CalculateLayoutInput stores the sizes this group reports to its
 * parent; SetLayout later divides the rect the group really got, which may be larger or smaller
 * than it asked for.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/core/Reflection.h"

namespace eng {

void RectOffset::Reflect(FieldTable<RectOffset>& f) {
    f.Add("left", &RectOffset::left, 0);
    f.Add("right", &RectOffset::right, 0);
    f.Add("top", &RectOffset::top, 0);
    f.Add("bottom", &RectOffset::bottom, 0);
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    // The anchor's number is read as row * 3 + column: 5 gives column 2 and row 1, so 1 along x
    // and 0.5 along y.
    int a = static_cast<int>(childAlignment);
    return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

void LayoutGroup::Reflect(FieldTable<LayoutGroup>& f) {
    f.Add("padding", &LayoutGroup::padding);
    f.Add("childAlignment", &LayoutGroup::childAlignment, TextAnchor::UpperLeft);
}

float HorizontalOrVerticalLayoutGroup::ChildSize(RectTransform& c, int axis, bool preferred) const {
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    // A child whose size is not controlled reports its current size as both minimum and preferred,
    // so it is never counted as able to shrink.
    if (!control) return c.rect().size()[axis];
    return preferred ? LayoutUtility::GetPreferredSize(c, axis) : LayoutUtility::GetMinSize(c, axis);
}

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInput() {
    auto children = LayoutUtility::ActiveChildren(rectTransform());
    int main = _vertical ? 1 : 0;
    for (int axis = 0; axis < 2; ++axis) {
        float pad = axis == 0 ? float(padding.horizontal()) : float(padding.vertical());
        float pref = 0.f, min = 0.f;
        for (RectTransform* c : children) {
            float p = ChildSize(*c, axis, true), m = ChildSize(*c, axis, false);
            // Sizes add up along the main axis, while the largest one decides the cross axis. In a
            // row, children 50 and 80 wide with spacing 10 and horizontal padding 20 ask for a
            // width of 160.
            if (axis == main) {
                pref += p;
                min += m;
            } else {
                pref = std::max(pref, p);
                min = std::max(min, m);
            }
        }
        if (axis == main && children.size() > 1) {
            pref += spacing * float(children.size() - 1);
            min += spacing * float(children.size() - 1);
        }
        _preferred[axis] = pref + pad;
        _min[axis] = min + pad;
    }
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
    RectTransform& self = rectTransform();
    auto children = LayoutUtility::ActiveChildren(self);
    if (children.empty()) return;
    Vector2 size = self.rect().size();
    int main = _vertical ? 1 : 0;
    for (int axis = 0; axis < 2; ++axis) {
        bool control = axis == 0 ? childControlWidth : childControlHeight;
        bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
        float start = axis == 0 ? float(padding.left) : float(padding.top);
        float inner = size[axis] - (axis == 0 ? float(padding.horizontal()) : float(padding.vertical()));
        auto edge = axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top;
        float align = AlignmentOnAxis(axis);
        if (axis != main) {
            for (RectTransform* c : children) {
                // On the cross axis a controlled child fills the inner size when expanding, and
                // otherwise takes its preferred size, capped so it stays within the padding.
                float s = control
                              ? (expand ? inner : std::min(inner, LayoutUtility::GetPreferredSize(*c, axis)))
                              : c->rect().size()[axis];
                c->SetInsetAndSizeFromParentEdge(edge, start + (inner - s) * align, s);
            }
            continue;
        }
        std::vector<float> sizes;
        float total = 0.f;
        for (RectTransform* c : children) {
            sizes.push_back(ChildSize(*c, axis, true));
            total += sizes.back();
        }
        float gaps = spacing * float(children.size() - 1);
        // Negative when the children and gaps need more than the inner size.
        float spare = inner - total - gaps;
        float extraEach = 0.f;
        // Only controlled children may shrink. With inner size 100, gaps of 10 and sizes 60 and
        // 120, the factor is 90 / 180 = 0.5, giving 30 and 60. The check on the total avoids
        // dividing by zero, and gaps wider than the inner size bring every child to 0.
        if (control && spare < 0.f && total > 0.f) {
            // Not enough room: shrink everyone in proportion rather than overflow.
            float k = std::max(0.f, inner - gaps) / total;
            for (float& s : sizes)
                s *= k;
            spare = 0.f;
        } else if (expand && spare > 0.f) {
            // Every child gets the same extra, whatever its own size: 150 spare over sizes 50 and
            // 100 makes slots of 125 and 175.
            extraEach = spare / float(children.size());
            spare = 0.f;
        }
        // Spare space is still positive only when nothing expanded into it, and alignment then
        // shifts the whole block. Children that overflow start at the padding edge and run past
        // the far side.
        float pos = start + std::max(0.f, spare) * align;
        for (size_t i = 0; i < children.size(); ++i) {
            // A controlled child grows to fill its slot. An uncontrolled one keeps its size, and
            // the alignment places it within the slot: with 40 left over, 0.5 puts 20 before it.
            float s = sizes[i] + (control ? extraEach : 0.f);
            float slot = sizes[i] + extraEach;
            // An expanded slot wider than a child it does not size centres the child in it.
            children[i]->SetInsetAndSizeFromParentEdge(edge, pos + (slot - s) * align, s);
            pos += slot + spacing;
        }
    }
}

// The direction is not registered because the subclass constructor fixes it.
void HorizontalOrVerticalLayoutGroup::Reflect(FieldTable<HorizontalOrVerticalLayoutGroup>& f) {
    f.Add("spacing", &HorizontalOrVerticalLayoutGroup::spacing, 0.f);
    f.Add("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth, true);
    f.Add("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight, true);
    f.Add("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth, true);
    f.Add("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight, true);
}

}  // namespace eng
