/*
 * Turns a screen size into a canvas scale factor, either as a fixed number or by comparing the
 * screen with a reference resolution. The overload without arguments feeds in the current screen
 * size.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/render/Screen.h"

namespace eng {

float CanvasScaler::ComputeScaleFactor(Vector2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0.f ? scaleFactor : 1.f;
    // Keeps the divisions and logarithms below on positive numbers.
    if (referenceResolution.x <= 0.f || referenceResolution.y <= 0.f || screen.x <= 0.f || screen.y <= 0.f)
        return 1.f;
    // Blending in log space makes 2x wider and 2x taller meet at the same factor as 1:1.
    float logWidth = std::log2(screen.x / referenceResolution.x);
    float logHeight = std::log2(screen.y / referenceResolution.y);
    float match = Mathf::Clamp01(matchWidthOrHeight);
    // With reference 800x600, screen 1600x600 and match 0.5, the logs are 1 and 0, so the factor
    // is 2^0.5, about 1.41. A 1600x1200 screen gives 2 for any match.
    return std::pow(2.f, Mathf::LerpUnclamped(logWidth, logHeight, match));
}

float CanvasScaler::ComputeScaleFactor() const {
    return ComputeScaleFactor({float(Screen::width()), float(Screen::height())});
}

void CanvasScaler::Reflect(FieldTable<CanvasScaler>& f) {
    f.Add("uiScaleMode", &CanvasScaler::uiScaleMode, ScaleMode::ConstantPixelSize);
    f.Add("scaleFactor", &CanvasScaler::scaleFactor, 1.f);
    f.Add("referenceResolution", &CanvasScaler::referenceResolution, Vector2{800.f, 600.f});
    f.Add("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight, 0.f);
}

}  // namespace eng
