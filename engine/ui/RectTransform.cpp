/*
 * Computes a rectangle from anchors, pivot, position and size, and writes the pivot's place into
 * the underlying transform's local position. Setters store their fields and call Apply, which
 * updates this rect before those of its children, because they read it. Moves made from outside
 * come back through OnTransformChanged, which turns them into a new anchoredPosition. The static
 * counter s_applying tells the two directions apart.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UISystem.h"

namespace eng {

void RectTransform::SetAnchorMin(Vector2 v) {
    _anchorMin = v;
    Apply();
}
void RectTransform::SetAnchorMax(Vector2 v) {
    _anchorMax = v;
    Apply();
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
    _anchoredPosition = v;
    Apply();
}
void RectTransform::SetSizeDelta(Vector2 v) {
    _sizeDelta = v;
    Apply();
}
void RectTransform::SetPivot(Vector2 v) {
    _pivot = v;
    Apply();
}

void RectTransform::SetOffsetMin(Vector2 v) {
    // Moves the lower-left corner and leaves the upper-right one in place. With size 100, pivot
    // 0.5 and position 0, changing offsetMin from -50 to -30 gives size 80 and position 10, so
    // offsetMax is still 50.
    Vector2 offset = v - offsetMin();
    _sizeDelta -= offset;
    _anchoredPosition += offset * (Vector2{1.f} - _pivot);
    Apply();
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 offset = v - offsetMax();
    _sizeDelta += offset;
    // The position shifts by the pivot's share of the growth, which keeps offsetMin unchanged.
    _anchoredPosition += offset * _pivot;
    Apply();
}

void RectTransform::Set(Vector2 aMin, Vector2 aMax, Vector2 pos, Vector2 size, Vector2 pivot) {
    _anchorMin = aMin;
    _anchorMax = aMax;
    _anchoredPosition = pos;
    _sizeDelta = size;
    _pivot = pivot;
    Apply();
}

RectTransform* RectTransform::parentRect() const {
    return dynamic_cast<RectTransform*>(parent());
}

Vector2 RectTransform::AnchorReference() const {
    RectTransform* p = parentRect();
    if (!p) return Vector2{0.f};
    Rect pr = p->_rect;
    // The pivot picks the point between the two anchors: anchors 0 and 1 with pivot 0.25 refer to
    // a quarter of the parent's extent.
    Vector2 anchor = _anchorMin + (_anchorMax - _anchorMin) * _pivot;
    return Vector2{pr.x, pr.y} + pr.size() * anchor;
}

void RectTransform::Apply() {
    _ready = true;
    RectTransform* p = parentRect();
    Vector2 parentSize = p ? p->_rect.size() : Vector2{0.f};
    // Anchors 0 and 1 in a parent 200 wide with a sizeDelta of -20 give a width of 180. Without a
    // parent rect, sizeDelta is the whole size.
    Vector2 size = parentSize * (_anchorMax - _anchorMin) + _sizeDelta;
    Rect next{-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
    if (next != _rect) UISystem::MarkStructureChanged();
    _rect = next;
    // While applying, moves are ours: they must not be read back as someone else's move.
    ++s_applying;
    Vector2 local = AnchorReference() + _anchoredPosition;
    Vector3 lp = localPosition();
    // Writes only when x or y differs, and keeps z, which the rectangle does not control.
    if (lp.x != local.x || lp.y != local.y) SetLocalPosition({local.x, local.y, lp.z});
    // The recursion stops at a plain transform; rects below one have no parentRect, so their
    // layout does not depend on this one.
    for (Transform* c : children())
        if (auto* rt = dynamic_cast<RectTransform*>(c)) rt->Apply();
    --s_applying;
}

void RectTransform::OnParentChanged() {
    // Sibling order is draw order.
    UISystem::MarkStructureChanged();
    Apply();
}

void RectTransform::OnTransformChanged() {
    UISystem::MarkStructureChanged();
    // A count is needed, not a flag, because Apply nests through the children and an inner call
    // ending must not end the outer one's protection.
    if (s_applying > 0) return;
    if (!_ready) {
        // First call comes from replacing the plain transform: place it from the defaults.
        Apply();
        return;
    }
    // Someone moved it as a plain transform (a tween, SetPosition): keep that by adjusting anchoredPosition.
    Vector3 lp = localPosition();
    Vector2 expected = AnchorReference() + _anchoredPosition;
    // With an anchor reference of 100 and an anchoredPosition of 10, a move to 130 makes it 30, so
    // the next Apply keeps the object there.
    if (lp.x != expected.x || lp.y != expected.y) _anchoredPosition = Vector2{lp.x, lp.y} - AnchorReference();
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    Rect r = _rect;
    return {Vector3{r.x, r.y, 0.f}, Vector3{r.x, r.yMax(), 0.f}, Vector3{r.xMax(), r.yMax(), 0.f},
            Vector3{r.xMax(), r.y, 0.f}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    auto c = GetLocalCorners();
    const Matrix4x4& m = localToWorldMatrix();
    for (auto& p : c)
        p = Vector3(m * Vector4(p, 1.f));
    return c;
}

Vector3 RectTransform::GetWorldCenter() const {
    const Vector2 c = _rect.center();
    return Vector3(localToWorldMatrix() * Vector4(c.x, c.y, 0.f, 1.f));
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = static_cast<int>(axis);
    RectTransform* p = parentRect();
    float parentSize = p ? p->_rect.size()[i] : 0.f;
    // Solves Apply's size formula for sizeDelta: a width of 300 in a parent 200 wide with anchors
    // 0 and 1 needs 100.
    _sizeDelta[i] = size - parentSize * (_anchorMax[i] - _anchorMin[i]);
    Apply();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool end = edge == Edge::Top || edge == Edge::Right;
    float a = end ? 1.f : 0.f;
    _anchorMin[axis] = a;
    _anchorMax[axis] = a;
    _sizeDelta[axis] = size;
    // The inset runs inward from the edge, hence the minus sign at the top and right. For Right
    // with inset 10, size 50 and pivot 0.5 the position is -35, so the rect spans -60 to -10 from
    // that edge.
    _anchoredPosition[axis] = end ? -inset - size * (1.f - _pivot[axis]) : inset + size * _pivot[axis];
    Apply();
}

RectTransform& RectTransform::Ensure(SceneObject& object) {
    if (auto* rt = dynamic_cast<RectTransform*>(&object.transform())) return *rt;
    return *object.AddComponent<RectTransform>();
}

void RectTransform::Reflect(FieldTable<RectTransform>& f) {
    f.AddProperty<Vector2>("anchorMin", &RectTransform::anchorMin, &RectTransform::SetAnchorMin,
                           Vector2{0.5f});
    f.AddProperty<Vector2>("anchorMax", &RectTransform::anchorMax, &RectTransform::SetAnchorMax,
                           Vector2{0.5f});
    f.AddProperty<Vector2>("anchoredPosition", &RectTransform::anchoredPosition,
                           &RectTransform::SetAnchoredPosition, Vector2{0.f});
    f.AddProperty<Vector2>("sizeDelta", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta,
                           Vector2{100.f});
    f.AddProperty<Vector2>("pivot", &RectTransform::pivot, &RectTransform::SetPivot, Vector2{0.5f});
}

}  // namespace eng
