#pragma once

#include "engine/core/Ref.h"
#include "game/school/UI_PuzzleProgress.h"

namespace eng {
class Animator;
}  // namespace eng

namespace game {

/// The jigsaw's panel: the bar (its last fill waits for the final snap) and the end of the swipe hint at
/// the first block drag.
class UI_JigsawPuzzle : public UI_PuzzleProgress {
public:
    static constexpr float kLastFillDelay = 1.5f;

    UI_JigsawPuzzle() : UI_PuzzleProgress(StarRule::ExactlyOneAfterFill, kLastFillDelay) {}

    eng::Ref<eng::Animator> tutorial;

    void HidePointer();

    static void Reflect(eng::FieldTable<UI_JigsawPuzzle>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
