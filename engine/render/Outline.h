#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace eng {

template <class C>
class FieldTable;

/// Which parts of the object get the outline; numbers as stored in scenes.
enum class OutlineMode : int { OutlineAll = 0, OutlineVisible = 1, OutlineHidden = 2 };

/// Draws a coloured outline around the object's renderers (and their children's); disable to hide it.
class Outline : public Behaviour {
public:
    OutlineMode outlineMode = OutlineMode::OutlineAll;
    Color outlineColor = Color::White();
    /// Pixels.
    float outlineWidth = 2.f;

    static void Reflect(FieldTable<Outline>& f);

protected:
    /// Subclasses that override these call them too, or the renderer never sees this outline.
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace eng
