#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace eng {

class Canvas;
template <class C>
class FieldTable;

/// Something a canvas draws: a colour over its rect transform, and whether touches stop on it.
class Graphic : public Behaviour {
public:
    Color color = Color::White();
    /// Off: touches pass through this graphic.
    bool raycastTarget = true;

    RectTransform& rectTransform() { return RectTransform::Ensure(gameObject()); }
    /// The nearest enabled canvas at or above it; null when it is on none.
    Canvas* canvas() const;
    /// A selectable's state tint, multiplied into the drawn colour (kept apart so `color` stays the game's).
    Color tint() const { return _tint; }
    void SetTint(Color c) { _tint = c; }
    /// The colour as drawn: colour, tint and the alpha of canvas groups above it.
    Color DrawnColor() const;

    /// Size a layout group gives it when it controls its children's size (0 when it has no natural size).
    virtual Vector2 preferredSize() const { return Vector2{0.f}; }

    static void Reflect(FieldTable<Graphic>& f);

protected:
    void Awake() override { RectTransform::Ensure(gameObject()); }
    void OnEnable() override;
    void OnDisable() override;

private:
    Color _tint = Color::White();
};

}  // namespace eng
