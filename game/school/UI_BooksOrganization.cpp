/*
 * The first progress report hides the hint and clears isTutorialActive, which makes later reports
 * return at once.
 */
#include "game/school/UI_BooksOrganization.h"

#include "engine/core/Reflection.h"

namespace game {

void UI_BooksOrganization::OnProgressReport() {
    if (!isTutorialActive) return;
    isTutorialActive = false;
    if (eng::SceneObject* t = tutorial.Get()) t->SetActive(false);
}

void UI_BooksOrganization::Reflect(eng::FieldTable<UI_BooksOrganization>& f) {
    f.Add("tutorial", &UI_BooksOrganization::tutorial)
        .Add("isTutorialActive", &UI_BooksOrganization::isTutorialActive, true);
}

}  // namespace game
