/*
 * Moves a content rectangle behind a view by dragging, inertia and edge correction, and reports
 * the position as a fraction per axis. Both rectangles are compared as boxes in the view's local
 * space, and CalculateOffset turns an exposed edge into the shift that closes it. Drag events
 * record a start point and then place the content relative to it; LateUpdate measures velocity
 * during the drag and spends it afterwards. Each of these moves ends in SetContentPosition, which
 * honours the locked axes, refreshes the scrollbars and raises the event.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/time/Time.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/UiGeometry.h"

namespace eng {

namespace {
// Dragging past an edge moves the content less and less, up to about a view's size.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.f) return 0.f;
    // An overshoot of 100 in a view of 200 gives (1 - 1 / 1.275) * 200, about 43. The result has
    // the sign of the overshoot and stays below viewSize in magnitude.
    return (1.f - 1.f / (std::fabs(overStretching) * 0.55f / viewSize + 1.f)) * viewSize *
           Mathf::Sign(overStretching);
}
}  // namespace

RectTransform& ScrollRect::View() {
    if (RectTransform* v = viewport.Get()) return *v;
    return RectTransform::Ensure(gameObject());
}

ScrollRect::Box ScrollRect::ViewBounds() {
    Rect r = View().rect();
    return {{r.x, r.y}, {r.xMax(), r.yMax()}};
}

// Brings the content's world corners into view space and boxes them, so its scale and rotation are
// accounted for.
ScrollRect::Box ScrollRect::ContentBounds() {
    RectTransform* c = content.Get();
    if (!c) return {};
    RectTransform& view = View();
    // Starts inside out, so the first corner sets both min and max.
    Box b{Vector2{INFINITY}, Vector2{-INFINITY}};
    for (Vector3 w : c->GetWorldCorners()) {
        Vector3 l = view.InverseTransformPoint(w);
        b.min = glm::min(b.min, Vector2{l.x, l.y});
        b.max = glm::max(b.max, Vector2{l.x, l.y});
    }
    // Content smaller than the view counts as view-sized, spread around its pivot.
    Box v = ViewBounds();
    Vector2 excess = v.size() - b.size();
    Vector2 pivot = c->pivot();
    for (int i = 0; i < 2; ++i)
        if (excess[i] > 0.f) {
            // A content of 60 in a view of 100 has an excess of 40; pivot 0.5 adds 20 on each
            // side, pivot 0 adds all of it at max.
            b.min[i] -= excess[i] * pivot[i];
            b.max[i] += excess[i] * (1.f - pivot[i]);
        }
    return b;
}

// Finds the correction needed if the content were moved by delta, without moving it. With the view
// at 0..100, content landing on 10..210 gives -10. Locked axes give 0.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) {
    Vector2 offset{0.f};
    if (movementType == MovementType::Unrestricted || !content.Get()) return offset;
    Box c = ContentBounds(), v = ViewBounds();
    c.min += delta;
    c.max += delta;
    bool axes[2] = {horizontal, vertical};
    for (int i = 0; i < 2; ++i) {
        if (!axes[i]) continue;
        if (c.min[i] > v.min[i])
            offset[i] = v.min[i] - c.min[i];
        else if (c.max[i] < v.max[i])
            offset[i] = v.max[i] - c.max[i];
    }
    return offset;
}

Vector2 ScrollRect::normalizedPosition() {
    Vector2 out{0.f};
    if (!content.Get()) return out;
    Box c = ContentBounds(), v = ViewBounds();
    for (int i = 0; i < 2; ++i) {
        // Content at -50..150 in a view of 0..100 hides 100 and gives 50 / 100 = 0.5. The result
        // is not clamped, so it leaves 0..1 while the content is past an edge.
        float hidden = c.size()[i] - v.size()[i];
        if (std::fabs(hidden) < 1e-4f)
            out[i] = v.min[i] > c.min[i] + 1e-4f ? 1.f : 0.f;
        else
            out[i] = (v.min[i] - c.min[i]) / hidden;
    }
    return out;
}

void ScrollRect::SetNormalizedOnAxis(int axis, float value) {
    RectTransform* c = content.Get();
    if (!c) return;
    Box cb = ContentBounds(), v = ViewBounds();
    float hidden = cb.size()[axis] - v.size()[axis];
    // Solves normalizedPosition for the content's min: with 100 hidden and a view min of 0, a
    // value of 0.5 wants it at -50.
    float wantedMin = v.min[axis] - value * hidden;
    float offset = wantedMin - cb.min[axis];
    // A shift this small counts as already there, and leaves the velocity as it was.
    if (std::fabs(offset) <= 0.01f) return;
    Vector2 p = c->anchoredPosition();
    p[axis] += offset;
    SetContentPosition(p);
    StopMovement();
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    SetNormalizedOnAxis(0, p.x);
    SetNormalizedOnAxis(1, p.y);
}

void ScrollRect::SetContentPosition(Vector2 p) {
    RectTransform* c = content.Get();
    if (!c) return;
    Vector2 old = c->anchoredPosition();
    if (!horizontal) p.x = old.x;
    if (!vertical) p.y = old.y;
    // An unchanged position, including a move on a locked axis only, raises no event.
    if (p == old) return;
    c->SetAnchoredPosition(p);
    // The bars are updated before the event, so listeners find them at the new position.
    UpdateScrollbars();
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::UpdateScrollbars() {
    if (!content.Get()) return;
    Box c = ContentBounds(), v = ViewBounds();
    Vector2 n = normalizedPosition();
    Scrollbar* bars[2] = {horizontalScrollbar.Get(), verticalScrollbar.Get()};
    for (int i = 0; i < 2; ++i)
        if (bars[i]) {
            // The handle takes the visible share: a view of 100 over content of 400 gives 0.25.
            float size = c.size()[i] > 0.f ? Mathf::Clamp01(v.size()[i] / c.size()[i]) : 1.f;
            bars[i]->SetSize(size);
            // Set quietly, so content movement does not raise the bar's own change event.
            bars[i]->SetValueWithoutNotify(n[i]);
        }
}

bool ScrollRect::LocalPointer(const PointerEventData& e, Vector2& local) {
    RectTransform& view = View();
    Vector2 f;
    if (!UiGeometry::ScreenToRectFractions(view, e.position, f)) return false;
    Rect r = view.rect();
    // Scales the fractions into the same local space that ViewBounds uses.
    local = Vector2{r.x, r.y} + f * r.size();
    return true;
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    if (e.button == InputButton::Left) _velocity = Vector2{0.f};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.button != InputButton::Left || !isActiveAndEnabled() || !content.Get()) return;
    if (!LocalPointer(e, _pointerStart)) return;
    _contentStart = content->anchoredPosition();
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!_dragging || e.button != InputButton::Left || !content.Get()) return;
    Vector2 local;
    if (!LocalPointer(e, local)) return;
    // Measured from the start of the drag, not from the last event, so edge resistance does not
    // add up from one event to the next.
    Vector2 position = _contentStart + (local - _pointerStart);
    Vector2 offset = CalculateOffset(position - content->anchoredPosition());
    // This puts the content exactly on the edge. Elastic movement then gives back a damped part of
    // the overshoot: 100 too far in a view of 200 ends about 43 past the edge.
    position += offset;
    if (movementType == MovementType::Elastic) {
        Box v = ViewBounds();
        for (int i = 0; i < 2; ++i)
            if (offset[i] != 0.f) position[i] -= RubberDelta(offset[i], v.size()[i]);
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    // The velocity is kept, for LateUpdate to carry on with.
    if (e.button == InputButton::Left) _dragging = false;
}

void ScrollRect::OnDisable() {
    _dragging = false;
    _velocity = Vector2{0.f};
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    // Unscaled time keeps the scrolling independent of the game's time scale.
    float dt = Time::unscaledDeltaTime();
    Vector2 offset = CalculateOffset(Vector2{0.f});
    if (!_dragging && dt > 0.f && (offset != Vector2{0.f} || _velocity != Vector2{0.f})) {
        Vector2 position = c->anchoredPosition();
        for (int i = 0; i < 2; ++i) {
            if (movementType == MovementType::Elastic && offset[i] != 0.f) {
                float speed = _velocity[i];
                float smooth = elasticity;
                // Keeps the smoothing time above zero when elasticity is 0, which makes the return
                // almost immediate.
                if (movementType == MovementType::Elastic && smooth <= 0.f) smooth = 1e-4f;
                position[i] = Mathf::SmoothDamp(c->anchoredPosition()[i],
                                                c->anchoredPosition()[i] + offset[i], speed, smooth, dt);
                if (std::fabs(speed) < 1.f) speed = 0.f;
                _velocity[i] = speed;
            } else if (inertia) {
                // Raising to dt makes the decay independent of frame rate: at 0.135, one second
                // leaves 13.5% of the speed however many frames it took.
                _velocity[i] *= std::pow(decelerationRate, dt);
                if (std::fabs(_velocity[i]) < 1.f) _velocity[i] = 0.f;
                position[i] += _velocity[i] * dt;
            } else {
                _velocity[i] = 0.f;
            }
        }
        if (movementType == MovementType::Clamped)
            position += CalculateOffset(position - c->anchoredPosition());
        SetContentPosition(position);
    }
    if (_dragging && inertia && dt > 0.f && _hasPrevious) {
        Vector2 v = (c->anchoredPosition() - _previousPosition) / dt;
        // Blends towards the latest speed to even out jitter: a frame of 0.02 s counts for 20%,
        // and one of 0.1 s or more replaces the old value.
        _velocity = glm::mix(_velocity, v, std::min(1.f, dt * 10.f));
    }
    _previousPosition = c->anchoredPosition();
    _hasPrevious = true;
}

void ScrollRect::Reflect(FieldTable<ScrollRect>& f) {
    f.Add("content", &ScrollRect::content);
    f.Add("viewport", &ScrollRect::viewport);
    f.Add("horizontal", &ScrollRect::horizontal, true);
    f.Add("vertical", &ScrollRect::vertical, true);
    f.Add("movementType", &ScrollRect::movementType, MovementType::Elastic);
    f.Add("elasticity", &ScrollRect::elasticity, 0.1f);
    f.Add("inertia", &ScrollRect::inertia, true);
    f.Add("decelerationRate", &ScrollRect::decelerationRate, 0.135f);
    f.Add("horizontalScrollbar", &ScrollRect::horizontalScrollbar);
    f.Add("verticalScrollbar", &ScrollRect::verticalScrollbar);
}

}  // namespace eng
