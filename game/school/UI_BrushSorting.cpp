/*
 * Plays the hint animation at the start and listens to a static drag event while enabled; the
 * first drag hides the hint and ends the listening.
 */
#include "game/school/UI_BrushSorting.h"

#include "engine/anim/Animator.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "game/school/InteractableBrushSort.h"

namespace game {

void UI_BrushSorting::Start() {
    if (eng::Animator* a = tutorial.Get()) a->CrossFade("BrushSort", kHintFadeIn);
}

void UI_BrushSorting::OnEnable() {
    InteractableBrushSort::OnBrushDrag.Attach(this, &UI_BrushSorting::HideTutorial);
}

void UI_BrushSorting::OnDisable() {
    InteractableBrushSort::OnBrushDrag.Detach(this, &UI_BrushSorting::HideTutorial);
}

void UI_BrushSorting::HideTutorial() {
    // One drag is enough, so the handler leaves here; OnDisable then detaches a second time, which
    // relies on Detach accepting an absent handler.
    InteractableBrushSort::OnBrushDrag.Detach(this, &UI_BrushSorting::HideTutorial);
    if (eng::Animator* a = tutorial.Get()) a->gameObject().SetActive(false);
}

void UI_BrushSorting::Reflect(eng::FieldTable<UI_BrushSorting>& f) {
    f.Add("tutorial", &UI_BrushSorting::tutorial);
}

}  // namespace game
