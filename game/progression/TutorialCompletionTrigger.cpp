/*
 * Turns the player's entry into a trigger volume into the onboarding's delayed completion panel,
 * provided the onboarding is still unfinished.
 */
#include "game/progression/TutorialCompletionTrigger.h"

#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "game/framework/PlayerReferenceManager.h"
#include "game/progression/TutorialOnboarding.h"

namespace game {

void TutorialCompletionTrigger::OnTriggerEnter(eng::Collider& other) {
    // Searching the parents lets a collider on a child of the player count too.
    if (!other.gameObject().GetComponentInParent<PlayerReferenceManager>(true)) return;
    TutorialOnboarding* onboarding = tutorial.Get();
    if (!onboarding || onboarding->IsTutorialCompleted()) return;
    onboarding->OnBabyDropPointInteraction();
    // Without its collider the volume cannot schedule the panel twice.
    if (auto* own = gameObject().GetComponent<eng::Collider>()) own->SetEnabled(false);
}

void TutorialCompletionTrigger::Reflect(eng::FieldTable<TutorialCompletionTrigger>& f) {
    f.Add("tutorial", &TutorialCompletionTrigger::tutorial);
}

}  // namespace game
