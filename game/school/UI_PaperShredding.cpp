/*
 * Registers the hold hint's field; the bar and star behaviour is inherited.
 */
#include "game/school/UI_PaperShredding.h"

#include "engine/core/Reflection.h"

namespace game {

void UI_PaperShredding::Reflect(eng::FieldTable<UI_PaperShredding>& f) {
    f.Add("guideline", &UI_PaperShredding::guideline);
}

}  // namespace game
