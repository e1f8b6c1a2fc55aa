/*
 * Swaps between two crosshair objects when the HighlightCrossHair event is raised, listening only
 * while the component is enabled.
 */
#include "game/framework/CrosshairManager.h"

#include "engine/core/Reflection.h"
#include "game/framework/EventManager.h"

namespace game {

void CrosshairManager::SetCrossHair(bool highlighted) {
    if (highlighted)
        SetHighlightCrosshair();
    else
        SetDefaultCrosshair();
}

// Each reference is tested on its own, so the swap still works for one object when the other is
// not assigned.
void CrosshairManager::SetHighlightCrosshair() {
    if (auto* h = highlightCrosshair.Get()) h->SetActive(true);
    if (auto* d = defaultCrosshair.Get()) d->SetActive(false);
}

void CrosshairManager::SetDefaultCrosshair() {
    if (auto* d = defaultCrosshair.Get()) d->SetActive(true);
    if (auto* h = highlightCrosshair.Get()) h->SetActive(false);
}

// Only attaches; the crosshair keeps its present form until the next event arrives.
void CrosshairManager::OnEnable() {
    EventManager::Interactions::HighlightCrossHair.Attach(this, &CrosshairManager::SetCrossHair);
}

// Must name the same object and method as the Attach call in OnEnable.
void CrosshairManager::OnDisable() {
    EventManager::Interactions::HighlightCrossHair.Detach(this, &CrosshairManager::SetCrossHair);
}

void CrosshairManager::Reflect(eng::FieldTable<CrosshairManager>& f) {
    f.Add("defaultCrosshair", &CrosshairManager::defaultCrosshair)
        .Add("highlightCrosshair", &CrosshairManager::highlightCrosshair);
}

}  // namespace game
