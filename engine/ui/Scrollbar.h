#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiEvent.h"

namespace eng {

/// A handle of `size` (fraction of the track) at `value` (0..1) along its track; a scroll view's bar.
class Scrollbar : public Selectable,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IInitializePotentialDragHandler {
public:
    Ref<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    /// 0 or 1: continuous; otherwise the value snaps to that many steps.
    int numberOfSteps = 0;
    UiEvent<float> onValueChanged;

    float value() const { return _value; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float size() const { return _size; }
    void SetSize(float s);

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;

    static void Reflect(FieldTable<Scrollbar>& f);

protected:
    void OnEnable() override;

private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    float PointerFraction(const PointerEventData& e, bool& ok) const;
    float _value = 0.f;
    float _size = 0.2f;
    float _grabOffset = 0.f;
};

}  // namespace eng
