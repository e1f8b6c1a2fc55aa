#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/time/tween/TweenHandle.h"

namespace eng {
class Image;
class RectTransform;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// The dartboard panel's accuracy bar: a fill and a pin that sweep in step with the aim point.
class DartAccuracy : public eng::Behaviour {
public:
    static constexpr float kSweepSeconds = 1.5f;
    /// The pin's travel in the template's units.
    static constexpr float kPinTravel = 545.f;

    eng::Ref<eng::RectTransform> _pin;
    eng::Ref<eng::Image> _fillImage;

    void StartAnimation();
    /// The bar stays where it is.
    void StopAnimation();

    static void Reflect(eng::FieldTable<DartAccuracy>& f);

private:
    eng::SequenceHandle _pinAnimation;
};

}  // namespace game
