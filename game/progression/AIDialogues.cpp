/*
 * Plays a character's next line and turns the character towards the player. The trigger and the
 * tap both go through TryPlay() and differ only in the gap they demand. That gap is measured on
 * the static lastDialogueTime, so one character's line also holds back the others.
 */
#include "game/progression/AIDialogues.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/time/Time.h"
#include "game/framework/EventManager.h"
#include "game/framework/GameManager.h"
#include "game/framework/UIManager.h"
#include "game/progression/LookAtHandler.h"
#include "game/progression/StudentDialogueSounds.h"

namespace game {

namespace {
constexpr float kTapGap = 1.f;
constexpr float kLineVolume = 1.5f;
constexpr float kLookSeconds = 1.5f;
}  // namespace

void AIDialogues::OnTriggerEnter(eng::Collider& other) {
    if (other.gameObject().tag != "Player" || !dialogueSounds) return;
    TryPlay(dialogueSounds->timeDelayForNextDialogue);
}

void AIDialogues::PlaySoundOnInteraction() {
    TryPlay(kTapGap);
}

void AIDialogues::TryPlay(float gap) {
    if (UIManager::openCount() >= 1 || GameManager::isDayCompleted) return;
    float now = eng::Time::time();
    // A tap 0.6 s after any line is refused, as 0.6 < 1. The clock's start at -1000 lets a first
    // line through at time 0 for gaps up to 1000 s.
    if (now - lastDialogueTime < gap) return;
    auto clip = dialogueSounds ? dialogueSounds->GetNextClip() : nullptr;
    // Leaving here keeps the clock unchanged, so a missing clip doesn't use up the gap.
    if (!clip) return;
    EventManager::Sounds::PlaySoundOneShotClip.Raise(clip, kLineVolume);
    lastDialogueTime = now;
    auto* look = gameObject().GetComponent<LookAtHandler>();
    GameManager* game = GameManager::Instance();
    if (look && game && game->PlayerReferenceManager)
        look->LookAtTarget(&game->PlayerReferenceManager->transform(), kLookSeconds);
}

void AIDialogues::Reflect(eng::FieldTable<AIDialogues>& f) {
    f.Add("dialogueSounds", &AIDialogues::dialogueSounds);
}

}  // namespace game
