#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace eng {

template <class C>
class FieldTable;

/// How a root canvas's scale factor is chosen; numbers as stored in scenes.
enum class ScaleMode : int { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

/// Sets the scale factor of the canvas on its object, so a layout made for one resolution fits others.
class CanvasScaler : public Behaviour {
public:
    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    /// ConstantPixelSize: the factor itself.
    float scaleFactor = 1.f;
    /// ScaleWithScreenSize: the resolution the layout was made for.
    Vector2 referenceResolution{800.f, 600.f};
    /// 0 follows the width, 1 the height; between blends them logarithmically.
    float matchWidthOrHeight = 0.f;

    /// The factor for a screen of `screen` pixels.
    float ComputeScaleFactor(Vector2 screen) const;
    /// The factor for the current screen.
    float ComputeScaleFactor() const;

    static void Reflect(FieldTable<CanvasScaler>& f);
};

}  // namespace eng
