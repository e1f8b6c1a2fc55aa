/*
 * Eases a fill from startFill toward maxFill along an exponential curve over unscaled time, which
 * restarts from zero on each enable.
 */
#include "engine/ui/LoadingIndicator.h"

#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"

namespace eng {

void LoadingIndicator::OnEnable() {
    _elapsed = 0.f;
    Apply();
}

void LoadingIndicator::Update() {
    _elapsed += Time::unscaledDeltaTime();
    Apply();
}

void LoadingIndicator::Apply() {
    // With the defaults, 4 seconds give t = 1 and a fill of about 0.62; a timeConstant of zero or
    // less holds startFill.
    float t = timeConstant > 0.f ? _elapsed / timeConstant : 0.f;
    _fill = startFill + (maxFill - startFill) * (1.f - std::exp(-t));
    if (auto* image = gameObject().GetComponent<Image>()) image->SetFillAmount(_fill);
}

void LoadingIndicator::Reflect(FieldTable<LoadingIndicator>& f) {
    f.Add("timeConstant", &LoadingIndicator::timeConstant, 4.f);
    f.Add("startFill", &LoadingIndicator::startFill, 0.05f);
    f.Add("maxFill", &LoadingIndicator::maxFill, 0.95f);
}

}  // namespace eng
