/*
 * Registers the outline with its world's render lists while it is enabled, and gives reflection
 * its three settings with their defaults.
 */
#include "engine/render/Outline.h"

#include "engine/core/Reflection.h"
#include "engine/render/RenderLists.h"

namespace eng {

void Outline::Reflect(FieldTable<Outline>& f) {
    f.Add("outlineMode", &Outline::outlineMode, OutlineMode::OutlineAll)
        .Add("outlineColor", &Outline::outlineColor, Color::White())
        .Add("outlineWidth", &Outline::outlineWidth, 2.f);
}

void Outline::OnEnable() {
    RenderLists::Enabled(*this, true);
}

void Outline::OnDisable() {
    RenderLists::Enabled(*this, false);
}

}  // namespace eng
