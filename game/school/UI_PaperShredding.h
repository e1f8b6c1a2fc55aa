#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/school/UI_PuzzleProgress.h"

namespace game {

/// The shredder's panel: the bar whose star pops once, and the hold hint the shredder shows and hides.
class UI_PaperShredding : public UI_PuzzleProgress {
public:
    UI_PaperShredding() : UI_PuzzleProgress(StarRule::FirstReachOnce) {}

    eng::Ref<eng::SceneObject> guideline;

    static void Reflect(eng::FieldTable<UI_PaperShredding>& f);
};

}  // namespace game
