/*
 * Ends the swipe hint at the first block drag after each enable; the bar, star and closing come
 * from the base panel.
 */
#include "game/school/UI_JigsawPuzzle.h"

#include "engine/anim/Animator.h"
#include "engine/core/Reflection.h"
#include "game/framework/EventManager.h"
#include "game/school/InteractableJigsaw.h"

namespace game {

void UI_JigsawPuzzle::OnEnable() {
    InteractableJigsaw::OnBlockDrag.Attach(this, &UI_JigsawPuzzle::HidePointer);
}

void UI_JigsawPuzzle::OnDisable() {
    InteractableJigsaw::OnBlockDrag.Detach(this, &UI_JigsawPuzzle::HidePointer);
}

void UI_JigsawPuzzle::HidePointer() {
    // Detaching here makes the hide a one-time action: later drags no longer reach this panel
    // until it is enabled again.
    InteractableJigsaw::OnBlockDrag.Detach(this, &UI_JigsawPuzzle::HidePointer);
    EventManager::TutorialOnboarding::HidePointer.Raise();
}

void UI_JigsawPuzzle::Reflect(eng::FieldTable<UI_JigsawPuzzle>& f) {
    f.Add("tutorial", &UI_JigsawPuzzle::tutorial);
}

}  // namespace game
