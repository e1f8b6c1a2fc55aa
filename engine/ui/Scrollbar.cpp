/*
 * Keeps a value and a handle size, both 0..1, and shows them by placing the handle's anchors along
 * its parent. Dragging runs the other way: the pointer becomes a fraction of the track, the grab
 * offset is taken off, and the rest is scaled to a value. Reversed directions are mirrored both
 * when drawing and when reading the pointer, so the value logic between them deals with one
 * orientation.
 */
#include "engine/ui/Scrollbar.h"

#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/ui/EventData.h"
#include "engine/ui/UiGeometry.h"

namespace eng {

namespace {
int AxisOf(SliderDirection d) {
    return d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft ? 0 : 1;
}
bool Reversed(SliderDirection d) {
    return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom;
}
}  // namespace

void Scrollbar::Set(float v, bool notify) {
    v = Mathf::Clamp01(v);
    // Five steps give the stops 0, 0.25, 0.5, 0.75 and 1, so 0.3 becomes round(1.2) / 4 = 0.25.
    if (numberOfSteps > 1) v = std::round(v * float(numberOfSteps - 1)) / float(numberOfSteps - 1);
    if (v == _value) return;
    _value = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(_value);
}

void Scrollbar::SetSize(float s) {
    _size = Mathf::Clamp01(s);
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = handleRect.Get();
    if (!handle) return;
    int axis = AxisOf(direction);
    // The handle travels only the room it leaves free: value 0.5 with size 0.2 starts at 0.4 and
    // ends at 0.6.
    float start = _value * (1.f - _size);
    if (Reversed(direction)) start = 1.f - _size - start;
    Vector2 aMin{0.f}, aMax{1.f};
    aMin[axis] = start;
    aMax[axis] = start + _size;
    if (handle->anchorMin() != aMin || handle->anchorMax() != aMax)
        handle->Set(aMin, aMax, handle->anchoredPosition(), handle->sizeDelta(), handle->pivot());
}

// The result is meaningful only when ok comes back true, so callers test that first.
float Scrollbar::PointerFraction(const PointerEventData& e, bool& ok) const {
    RectTransform* track = handleRect.Get() ? handleRect->parentRect() : nullptr;
    if (!track) track = &RectTransform::Ensure(gameObject());
    Vector2 f;
    ok = UiGeometry::ScreenToRectFractions(*track, e.position, f);
    float t = f[AxisOf(direction)];
    return Reversed(direction) ? 1.f - t : t;
}

void Scrollbar::OnBeginDrag(PointerEventData& e) {
    bool ok;
    float t = PointerFraction(e, ok);
    float handleStart = _value * (1.f - _size);
    // Grabbing the handle keeps the grab point under the finger; grabbing the track centres it.
    _grabOffset = ok && t >= handleStart && t <= handleStart + _size ? t - handleStart : _size * 0.5f;
}

void Scrollbar::OnDrag(PointerEventData& e) {
    if (e.button != InputButton::Left || !IsInteractable()) return;
    bool ok;
    float t = PointerFraction(e, ok);
    if (!ok) return;
    float room = 1.f - _size;
    // With size 0.2 and a grab offset of 0.1, a pointer at 0.5 gives 0.4 / 0.8 = 0.5. A handle
    // that fills the track has no room to divide by.
    SetValue(room > 0.f ? (t - _grabOffset) / room : 0.f);
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& e) {
    e.useDragThreshold = false;
}

void Scrollbar::OnEnable() {
    Selectable::OnEnable();
    // Applies changes to the public fields, which do not redraw by themselves.
    UpdateVisuals();
}

void Scrollbar::Reflect(FieldTable<Scrollbar>& f) {
    f.Add("handleRect", &Scrollbar::handleRect);
    f.Add("direction", &Scrollbar::direction, SliderDirection::LeftToRight);
    f.Add("numberOfSteps", &Scrollbar::numberOfSteps, 0);
    f.AddProperty<float>("value", &Scrollbar::value, &Scrollbar::SetValueWithoutNotify, 0.f);
    f.AddProperty<float>("size", &Scrollbar::size, &Scrollbar::SetSize, 0.2f);
}

}  // namespace eng
