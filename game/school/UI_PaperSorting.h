#pragma once

#include "engine/core/Ref.h"
#include "game/school/UI_PuzzleProgress.h"

namespace eng {
class Animator;
}  // namespace eng

namespace game {

/// The paper stack's panel: the bar, and the how-to hand that goes at the first sheet drag.
class UI_PaperSorting : public UI_PuzzleProgress {
public:
    UI_PaperSorting() : UI_PuzzleProgress(StarRule::ExactlyOne) {}

    eng::Ref<eng::Animator> tutorial;

    void HidePointer();

    static void Reflect(eng::FieldTable<UI_PaperSorting>& f);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
