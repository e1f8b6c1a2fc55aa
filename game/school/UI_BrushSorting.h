#pragma once

#include "engine/core/Ref.h"
#include "game/school/UI_PuzzleProgress.h"

namespace eng {
class Animator;
}  // namespace eng

namespace game {

/// The brush table's panel: the bar, and the how-to hand that goes at the first brush drag.
class UI_BrushSorting : public UI_PuzzleProgress {
public:
    UI_BrushSorting() : UI_PuzzleProgress(StarRule::ExactlyOne) {}

    eng::Ref<eng::Animator> tutorial;

    void HideTutorial();

    static void Reflect(eng::FieldTable<UI_BrushSorting>& f);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
