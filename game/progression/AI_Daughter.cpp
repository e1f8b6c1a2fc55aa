/*
 * Adds a combing scene to the shared character interaction. InteractionAction() sends a comb to
 * CombSequence() and leaves other items to the base class. The sequence is a chain of tween
 * callbacks: the player walks up, the arm reaches while the hand target strokes, the arm lets go,
 * the player steps back, and the base interaction runs last. Input and the interaction UI are off
 * from the start until that last step. The callbacks hold Refs, since objects may go away between
 * steps.
 */
#include "game/progression/AI_Daughter.h"

#include "engine/anim/RigBuilder.h"
#include "engine/anim/TwoBoneIKConstraint.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Preferences.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"
#include "game/framework/EventManager.h"
#include "game/framework/GameManager.h"
#include "game/framework/SoundEffect.h"
#include "game/framework/ViewEvents.h"
#include "game/progression/BaseStateMachine.h"
#include "game/progression/DayManager.h"

namespace game {

namespace {
using E = EventManager;
constexpr float kLeadSeconds = 0.7f;
constexpr float kLookSeconds = 0.2f;
constexpr float kCombLeg = 0.5f;
constexpr float kCombStroke = 0.5f;
constexpr int kCombLegs = 4;
constexpr float kCombReach = 2.f;
constexpr float kCombRelease = 0.5f;
constexpr float kStepBack = 0.3f;

PlayerReferenceManager* Player() {
    GameManager* game = GameManager::Instance();
    return game ? game->PlayerReferenceManager.Get() : nullptr;
}

// A null constraint reads as 0 and ignores writes, so the tween still takes its time and
// completes, and whatever waits on it goes on.
eng::TweenHandle WeightTo(eng::Ref<eng::TwoBoneIKConstraint> ik, float to, float seconds) {
    return eng::Tween::To<float>([ik] { return ik ? ik->weight : 0.f; },
                                 [ik](float w) {
                                     if (ik) ik->weight = w;
                                 },
                                 to, seconds);
}
}  // namespace

void AI_Daughter::Bind(bool on) {
    InteractableCharacter::Bind(on);
    if (!on) return;
    // On the first two days she waits for her cutscene to let her go.
    if (eng::Preferences::GetInt(DayManager::kCurrentDayKey, 0) <= 1)
        if (auto* machine = gameObject().GetComponent<BaseStateMachine>()) machine->isIdle = true;
}

void AI_Daughter::InteractionAction(IPickable* pickable) {
    // Without a player there is nobody to move, so even a comb takes the plain interaction.
    if (pickable && pickable->ItemType() == ItemType::Comb && Player())
        CombSequence(pickable);
    else
        InteractableCharacter::InteractionAction(pickable);
}

void AI_Daughter::CombSequence(IPickable* pickable) {
    PlayerReferenceManager* player = Player();
    eng::Ref<AI_Daughter> self(this);
    eng::Ref<PlayerReferenceManager> refs(player);
    eng::Transform& root = player->transform();
    E::InputEvents::DisableInput.Raise();
    E::UI::HideInteractionUI.Raise();

    // The comb is found again by its object when the sequence ends; it may be gone by then.
    eng::Ref<eng::Transform> combBody(&pickable->Transform());
    // Runs last, about 3.5 s after the start: 0.7 walking up, 2 reaching, 0.5 releasing and 0.3
    // stepping back.
    auto finish = [self, combBody] {
        if (!self) return;
        E::InputEvents::EnableInput.Raise();
        E::UI::ShowInteractionUI.Raise();
        IPickable* comb = combBody ? combBody->gameObject().GetComponent<IPickable>() : nullptr;
        // The base version is named outright because the override would see the comb and start the
        // whole sequence again.
        self->InteractableCharacter::InteractionAction(comb);
    };
    auto release = [refs, finish] {
        if (!refs) return;
        if (eng::RigBuilder* rig = refs->playerRigBuilder.Get()) rig->SetEnabled(false);
        // The move is relative, half a unit along negative z from wherever the player stands.
        eng::DOMove(refs->transform(), {0.f, 0.f, -0.5f}, kStepBack).SetRelative().OnComplete(finish);
    };
    auto comb = [self, refs, release] {
        if (!self || !refs) return;
        E::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::CoffeeMachine, 1.f);
        if (eng::RigBuilder* rig = refs->playerRigBuilder.Get()) rig->SetEnabled(true);
        eng::Ref<eng::TwoBoneIKConstraint> ik = refs->twoBoneIKConstraint;
        // The arm starts at no influence, so switching the rig on doesn't snap it to the target.
        if (ik) ik->weight = 0.f;
        eng::Ref<eng::Transform> hand = self->handTarget;
        if (hand)
            eng::DOMoveZ(*hand, kCombStroke, kCombLeg).SetRelative().SetLoops(kCombLegs, eng::LoopType::Yoyo);
        WeightTo(ik, 1.f, kCombReach)
            .OnUpdate([ik, hand] {
                // The IK target is copied from the moving hand on each update, so the player's
                // hand follows the strokes while the weight climbs to 1.
                if (ik && hand && ik->target) ik->target->SetPosition(hand->position());
            })
            .OnComplete([ik, release] { WeightTo(ik, 0.f, kCombRelease).OnComplete(release); });
    };
    eng::DORotate(root, {0.f, 0.f, 0.f}, kLeadSeconds);
    // With no stand position the player tweens to the current spot. The 0.7 s still pass and the
    // completion that starts the combing still comes.
    auto lead =
        eng::DOMove(root, playerStandPos ? playerStandPos->position() : root.position(), kLeadSeconds);
    // The view turns onto her from where the player ends up standing, while the hand reaches.
    eng::Ref<eng::Transform> look = playerLookTarget;
    lead.OnComplete([look, comb] {
        if (look) ViewEvents::LookAtTarget.Raise(look->position(), kLookSeconds, kLookSeconds);
        comb();
    });
}

void AI_Daughter::Reflect(eng::FieldTable<AI_Daughter>& f) {
    f.Add("playerStandPos", &AI_Daughter::playerStandPos)
        .Add("playerLookTarget", &AI_Daughter::playerLookTarget)
        .Add("handTarget", &AI_Daughter::handTarget);
}

}  // namespace game
