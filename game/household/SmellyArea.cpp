/*
 * Lets the player spray a smelly spot clean and ties the spot to its task. A matching task arms
 * the spot; using the perfume on it then starts a ToolHandSequence whose callbacks stop the smell,
 * play the mist and the sparkle, and finally send the task's character off. The spots share this
 * one class and differ by interactableType, which picks the extra duty of each.
 */
#include "game/household/SmellyArea.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/time/tween/Tween.h"
#include "game/framework/EventManager.h"
#include "game/household/ChoreEffects.h"
#include "game/household/TaskHooks.h"
#include "game/household/ToolHandSequence.h"
#include "game/interaction/InteractionContracts.h"
#include "game/interaction/ItemType.h"
#include "game/player/PlayerLook.h"
#include "game/progression/AI_Animator.h"
#include "game/progression/InteractableStudent.h"
#include "game/progression/Task.h"

namespace game {

namespace {
// Both colours are white and differ in alpha alone, so the fade changes the decal's opacity and
// not its tint.
constexpr eng::Color kDecalShown{1.f, 1.f, 1.f, 1.f};
constexpr eng::Color kDecalGone{1.f, 1.f, 1.f, 0.f};
}  // namespace

bool SmellyArea::ConcernsTask(const Task& task) {
    // Every spot of the scene answers to a smell task, whether or not the task names it.
    return TaskHooks::LastStepTargets(task, InteractionTarget::SmellSpot3);
}

void SmellyArea::Arm(const Task& /*task*/) {
    if (eng::Collider* c = _colldier.Get()) c->SetEnabled(true);
    ChoreEffects::Play(smell);
    ChoreEffects::Fade(render2D, kDecalShown, kDecalShowSeconds);
}

void SmellyArea::Disarm() {
    // Every spot arms for the same task, so this test keeps the drop to the third spot instead of
    // one request from each.
    if (interactableType != InteractionTarget::SmellSpot3) return;
    eng::Tween::DelayedCall(kDropSeconds, [] { EventManager::Interactions::DropCurrentPickedItem.Raise(); });
}

void SmellyArea::InteractionAction(IPickable* pickable) {
    // The base action is not called here: the use is reported by the UseReport step at the end of
    // the hand sequence, so the task counts the spray when it is finished, not when it begins.
    if (!pickable) return;
    for (ItemType item : requiredItems)
        if (item == ItemType::Perfume) SprayArea(*pickable);
}

void SmellyArea::SprayArea(IPickable& perfume) {
    if (!ToolHandSequence::HasReferences(
            *this, {{"smell", bool(smell)}, {"sparkle", bool(sparkle)}, {"_colldier", bool(_colldier)}}))
        return;
    // The callbacks run while the sequence plays, seconds after this call at the latest ones, so
    // they hold Refs and test them instead of capturing raw pointers.
    eng::Ref<SmellyArea> self(this);
    eng::Ref<eng::SceneObject> tool(&perfume.Transform().gameObject());
    ToolHandSequence::Play(ToolHandSequence::Member(ToolHandSequence::Chore::SmellySpot), *this, perfume,
                           {.startEffects =
                                [self] {
                                    if (self) self->StartSpray();
                                },
                            .startParticles =
                                [tool] {
                                    if (auto* p = tool ? tool->GetComponent<IPickable>() : nullptr)
                                        ChoreEffects::PlayMist(*p);
                                },
                            .objectEnd =
                                [self] {
                                    if (!self) return;
                                    ChoreEffects::Play(self->sparkle);
                                    EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::Success2,
                                                                                     1.f);
                                },
                            .afterEnd =
                                [self] {
                                    if (self && self->interactableType == InteractionTarget::SmellSpot2)
                                        self->SendCharacterOff();
                                }});
}

void SmellyArea::StartSpray() {
    // Reached only after Play has passed its own reference checks, so a sequence that cannot start
    // leaves the smell and the trigger as they were.
    ChoreEffects::Stop(smell);
    // With the trigger off, the spot cannot be used a second time while the hand is still
    // spraying.
    if (eng::Collider* c = _colldier.Get()) c->SetEnabled(false);
    if (interactableType == InteractionTarget::SmellSpot1) {
        if (ThisTask())
            EventManager::Tasks::StartTaskMiniGame.Raise(ThisTask());
        else
            eng::Log::Warning("{}: sprayed with no smell task armed; no game to start", transform().Path());
    }
    ChoreEffects::Fade(render2D, kDecalGone, kDecalHideSeconds);
    // The smelly spot's row opens with a pause instead of a look, which leaves time for this turn
    // before the hand reaches out.
    PlayerLook::LookAtTarget(transform().position() + eng::Vector3{0.f, kLookHeight, 0.f}, kBodyTurnSeconds);
}

void SmellyArea::SendCharacterOff() {
    // A task without a character, or a scene whose register does not know it, still counts the spray.
    const std::shared_ptr<Task>& task = ThisTask();
    if (!task || task->taskCharacters.empty()) {
        eng::Log::Warning("{}: the smell task has no character; no one is sent off", transform().Path());
        return;
    }
    // The first character listed in the task is the one sent off; further ones are ignored.
    const TaskCharacter who = task->taskCharacters.front().character;
    InteractableStudent* student = EventManager::Character::GetAIByName.Raise(who).value_or(nullptr);
    if (!student) {
        eng::Log::Warning("{}: no character answers for {}; no one is sent off", transform().Path(),
                          game::ToString(who));
        return;
    }
    // The gesture is optional: a student without an animator still starts the patrol.
    if (AI_Animator* a = student->animator()) a->SetUpperBody("Success", kGestureBlend);
    student->StartPatrolForcefully(kPatrolDelay);
}

void SmellyArea::Reflect(eng::FieldTable<SmellyArea>& f) {
    f.Add("smell", &SmellyArea::smell)
        .Add("sparkle", &SmellyArea::sparkle)
        .Add("render2D", &SmellyArea::render2D)
        .Add("_colldier", &SmellyArea::_colldier);
}

}  // namespace game
