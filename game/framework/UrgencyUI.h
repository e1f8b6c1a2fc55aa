#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/time/tween/TweenHandle.h"
#include "engine/ui/Image.h"

namespace eng {
template <class C>
class FieldTable;
}

namespace game {

/// A meter that drains, shakes once it is below half, and hides when it runs out or is refilled.
/// A plain record held by the HUD; it must stay at one address while shown.
struct UrgencyUI {
    eng::Ref<eng::SceneObject> parentObj;
    eng::Ref<eng::Image> fillImg;
    /// Seconds from full to empty.
    float depletionDuration = 10.f;

    void ShowUrgency();
    void OnFoodEaten();
    void HideUrgency();
    void StartFillTimer();
    void ShakeSequence();

    bool isShaking() const { return _shake.IsPlaying(); }

    static void Reflect(eng::FieldTable<UrgencyUI>& f);

private:
    eng::TweenHandle _drain;
    eng::SequenceHandle _shake;
    bool _shakeStarted = false;
    eng::Vector3 _ownScale{1.f};
    bool _ownScaleKnown = false;
};

}  // namespace game
