/*
 * Starts the how-to hand's animation and hides the hand at the first sheet drag; the bar and star
 * are inherited. The drag event is heard only while the panel is enabled, and only until that
 * first drag.
 */
#include "game/school/UI_PaperSorting.h"

#include "engine/anim/Animator.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "game/school/InteractablePaperSort.h"

namespace game {

void UI_PaperSorting::Start() {
    if (eng::Animator* a = tutorial.Get()) a->CrossFade("PaperStack", kHintFadeIn);
}

void UI_PaperSorting::OnEnable() {
    InteractablePaperSort::OnPaperDrag.Attach(this, &UI_PaperSorting::HidePointer);
}

void UI_PaperSorting::OnDisable() {
    InteractablePaperSort::OnPaperDrag.Detach(this, &UI_PaperSorting::HidePointer);
}

void UI_PaperSorting::HidePointer() {
    // Only the first drag counts: the hand does not come back during the run.
    InteractablePaperSort::OnPaperDrag.Detach(this, &UI_PaperSorting::HidePointer);
    // Switches off the animator's whole object, so the hand disappears instead of just standing
    // still.
    if (eng::Animator* a = tutorial.Get()) a->gameObject().SetActive(false);
}

void UI_PaperSorting::Reflect(eng::FieldTable<UI_PaperSorting>& f) {
    f.Add("tutorial", &UI_PaperSorting::tutorial);
}

}  // namespace game
