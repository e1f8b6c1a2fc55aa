#pragma once

#include "engine/ui/LayoutController.h"
#include "engine/ui/Text.h"

namespace eng {

/// Space kept free inside a layout group's rect, in pixels.
struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
    static void Reflect(FieldTable<RectOffset>& f);
};

/// Places its active children; the subclasses say how.
class LayoutGroup : public LayoutController {
public:
    RectOffset padding;
    /// Where the children sit when they do not fill the rect.
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    Vector2 preferredSize() const override { return _preferred; }
    Vector2 minSize() const override { return _min; }

    static void Reflect(FieldTable<LayoutGroup>& f);

protected:
    /// 0, 0.5 or 1 along an axis (y counts from the top, as children are placed from the top).
    float AlignmentOnAxis(int axis) const;
    RectTransform& rectTransform() { return RectTransform::Ensure(gameObject()); }
    Vector2 _preferred{0.f};
    Vector2 _min{0.f};
};

/// Children in a row (horizontal) or a column (vertical).
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.f;
    /// Set the children's size to what they prefer (otherwise keep their own).
    bool childControlWidth = true;
    bool childControlHeight = true;
    /// Share out the spare space among the children.
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    static void Reflect(FieldTable<HorizontalOrVerticalLayoutGroup>& f);

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : _vertical(vertical) {}
    void CalculateLayoutInput() override;
    void SetLayout() override;

private:
    float ChildSize(RectTransform& c, int axis, bool preferred) const;
    bool _vertical;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

}  // namespace eng
