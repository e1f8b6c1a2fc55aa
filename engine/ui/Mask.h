#pragma once

#include "engine/core/Behaviour.h"

namespace eng {

template <class C>
class FieldTable;

/// Clips its children, for drawing and for touches, to the shape of the graphic on its object.
class Mask : public Behaviour {
public:
    /// Draw the masking graphic itself, or only use it as the clip shape.
    bool showMaskGraphic = true;
    static void Reflect(FieldTable<Mask>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

/// Clips its children, for drawing and for touches, to its rect (no graphic needed).
class RectMask2D : public Behaviour {
protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace eng
