/*
 * Holds a value within a range and shows it through the anchors of a fill and a handle. Pointer
 * presses and drags become a fraction of the handle's or fill's parent, which is mapped to the
 * range and passed to Set, where limiting, rounding, redrawing and notification happen. Either
 * rectangle may be absent, and the anchors are written only when they differ.
 */
#include "engine/ui/Slider.h"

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

void Slider::SetMinValue(float v) {
    _min = v;
    // The new limit may push the value, and listeners then hear of it.
    Set(_value, true);
    // Needed even when the value stays, because its share of the range changes: 0.5 in 0..1 sits
    // at 0.5, but in 0..2 at 0.25.
    UpdateVisuals();
}
void Slider::SetMaxValue(float v) {
    _max = v;
    Set(_value, true);
    UpdateVisuals();
}
void Slider::SetWholeNumbers(bool on) {
    _wholeNumbers = on;
    Set(_value, true);
    UpdateVisuals();
}

void Slider::Set(float v, bool notify) {
    // Sorting the limits lets the minimum be set above the maximum for a while, as when the two
    // are changed one after the other.
    float lo = std::min(_min, _max), hi = std::max(_min, _max);
    v = Mathf::Clamp(v, lo, hi);
    if (_wholeNumbers) v = std::round(v);
    if (v == _value) return;
    _value = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(_value);
}

float Slider::normalizedValue() const {
    // An empty range has no fraction to compute, so it counts as 0.
    if (_min == _max) return 0.f;
    return Mathf::InverseLerp(_min, _max, _value);
}

void Slider::SetNormalizedValue(float t) {
    SetValue(Mathf::Lerp(_min, _max, t));
}

void Slider::UpdateVisuals() {
    int axis = AxisOf(direction);
    float t = normalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        Vector2 aMin{0.f}, aMax{1.f};
        // A value of 0.3 fills 0..0.3, or 0.7..1 when reversed.
        if (Reversed(direction))
            aMin[axis] = 1.f - t;
        else
            aMax[axis] = t;
        if (fill->anchorMin() != aMin || fill->anchorMax() != aMax)
            fill->Set(aMin, aMax, fill->anchoredPosition(), fill->sizeDelta(), fill->pivot());
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vector2 aMin{0.f}, aMax{1.f};
        // Equal anchors pin the handle to a point on the axis, so its length there comes from
        // sizeDelta.
        aMin[axis] = aMax[axis] = Reversed(direction) ? 1.f - t : t;
        if (handle->anchorMin() != aMin || handle->anchorMax() != aMax)
            handle->Set(aMin, aMax, handle->anchoredPosition(), handle->sizeDelta(), handle->pivot());
    }
}

void Slider::UpdateDrag(const PointerEventData& e) {
    // The handle slides within its parent (the handle area), as the fill fills within its own.
    RectTransform* area = handleRect.Get() ? handleRect->parentRect()
                          : fillRect.Get() ? fillRect->parentRect()
                                           : nullptr;
    if (!area) area = &RectTransform::Ensure(gameObject());
    Vector2 f;
    if (!UiGeometry::ScreenToRectFractions(*area, e.position, f)) return;
    // A pointer beyond the end of the area counts as being at that end.
    float t = Mathf::Clamp01(f[AxisOf(direction)]);
    SetNormalizedValue(Reversed(direction) ? 1.f - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    // The base class records the press and tints first; then the value jumps to the pointer
    // without waiting for a drag.
    Selectable::OnPointerDown(e);
    if (e.button == InputButton::Left && IsInteractable()) UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (e.button == InputButton::Left && isActiveAndEnabled() && IsInteractable()) UpdateDrag(e);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) {
    e.useDragThreshold = false;
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Slider::Reflect(FieldTable<Slider>& f) {
    f.Add("fillRect", &Slider::fillRect);
    f.Add("handleRect", &Slider::handleRect);
    f.Add("direction", &Slider::direction, SliderDirection::LeftToRight);
    f.AddProperty<float>("minValue", &Slider::minValue, &Slider::SetMinValue, 0.f);
    f.AddProperty<float>("maxValue", &Slider::maxValue, &Slider::SetMaxValue, 1.f);
    f.AddProperty<bool>("wholeNumbers", &Slider::wholeNumbers, &Slider::SetWholeNumbers, false);
    // Set limits the value to the current range, so the range has to be in place first: 50 would
    // become 1 under a maximum of 1.
    f.AddProperty<float>("value", &Slider::value, &Slider::SetValueWithoutNotify, 0.f);
}

}  // namespace eng
