/*
 * Reports a structure change to the UI system whenever either kind of mask is enabled or disabled,
 * as its children's clipping changes with it.
 */
#include "engine/ui/Mask.h"

#include "engine/core/Reflection.h"
#include "engine/ui/UISystem.h"

namespace eng {

void Mask::OnEnable() {
    UISystem::MarkStructureChanged();
}
void Mask::OnDisable() {
    UISystem::MarkStructureChanged();
}
void RectMask2D::OnEnable() {
    UISystem::MarkStructureChanged();
}
void RectMask2D::OnDisable() {
    UISystem::MarkStructureChanged();
}

void Mask::Reflect(FieldTable<Mask>& f) {
    f.Add("showMaskGraphic", &Mask::showMaskGraphic, true);
}

}  // namespace eng
