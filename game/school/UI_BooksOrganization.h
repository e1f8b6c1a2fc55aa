#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/school/UI_PuzzleProgress.h"

namespace game {

/// The bookshelf's panel: the bar, and the how-to hint that goes at the first reported move.
class UI_BooksOrganization : public UI_PuzzleProgress {
public:
    UI_BooksOrganization() : UI_PuzzleProgress(StarRule::ExactlyOne) {}

    eng::Ref<eng::SceneObject> tutorial;
    bool isTutorialActive = true;

    static void Reflect(eng::FieldTable<UI_BooksOrganization>& f);

protected:
    void OnProgressReport() override;
};

}  // namespace game
