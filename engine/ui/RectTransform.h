#pragma once

#include <array>

#include "engine/core/Transform.h"

namespace eng {

template <class C>
class FieldTable;

/// A transform placed by a rectangle within its parent's rectangle: anchors (fractions of the parent),
/// a pivot (fraction of its own rect, may lie outside 0..1), the pivot's offset from the anchors, and the
/// size beyond what the anchors give. Units are canvas pixels; origin bottom-left.
class RectTransform : public Transform {
public:
    enum class Axis : int { Horizontal = 0, Vertical = 1 };
    enum class Edge : int { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    Vector2 anchorMin() const { return _anchorMin; }
    void SetAnchorMin(Vector2 v);
    Vector2 anchorMax() const { return _anchorMax; }
    void SetAnchorMax(Vector2 v);
    Vector2 anchoredPosition() const { return _anchoredPosition; }
    void SetAnchoredPosition(Vector2 v);
    Vector2 sizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vector2 v);
    Vector2 pivot() const { return _pivot; }
    void SetPivot(Vector2 v);
    /// Lower-left corner relative to the lower-left anchor.
    Vector2 offsetMin() const { return _anchoredPosition - _sizeDelta * _pivot; }
    void SetOffsetMin(Vector2 v);
    /// Upper-right corner relative to the upper-right anchor.
    Vector2 offsetMax() const { return _anchoredPosition + _sizeDelta * (Vector2{1.f} - _pivot); }
    void SetOffsetMax(Vector2 v);
    /// Sets anchors, position and size in one go (one recomputation).
    void Set(Vector2 anchorMin, Vector2 anchorMax, Vector2 anchoredPosition, Vector2 sizeDelta,
             Vector2 pivot);

    /// The rectangle in local space (relative to the pivot).
    Rect rect() const { return _rect; }
    /// Corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetWorldCorners() const;
    /// The middle of the rectangle in world space, wherever the pivot sits.
    Vector3 GetWorldCenter() const;
    std::array<Vector3, 4> GetLocalCorners() const;
    /// Keeps the anchors and changes sizeDelta so the rect has `size` along `axis`.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    /// Anchors to one parent edge and places the rect `inset` from it with `size` (layout groups use it).
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    /// The parent as a rect transform; null at a root or under a plain transform.
    RectTransform* parentRect() const;
    /// The object's rect transform, replacing a plain transform when it has none.
    static RectTransform& Ensure(SceneObject& object);

    static void Reflect(FieldTable<RectTransform>& f);

protected:
    void OnParentChanged() override;
    void OnTransformChanged() override;

private:
    /// Where the anchors put the pivot, in the parent's local space, before anchoredPosition.
    Vector2 AnchorReference() const;
    /// Recomputes the rect and local position from the fields, then the children's, which depend on it.
    void Apply();

    Vector2 _anchorMin{0.5f};
    Vector2 _anchorMax{0.5f};
    Vector2 _anchoredPosition{0.f};
    Vector2 _sizeDelta{100.f};
    Vector2 _pivot{0.5f};
    Rect _rect{-50.f, -50.f, 100.f, 100.f};
    bool _ready = false;
    static inline int s_applying = 0;
};

}  // namespace eng
