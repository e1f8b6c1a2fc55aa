/*
 * Cleans a dirty patch with either of two tools, chosen by the held item's type. Arm makes the
 * patch visible and targetable, and InteractionAction checks the references before it branches.
 * Mop builds its own tween sequence and handles input, UI and the use report itself, while Vacuum
 * passes callbacks to the shared ToolHandSequence. Both paths fade the dirt, play the cleaning
 * particles and the sparkle, and make the patch untargetable at the end.
 */
#include "game/household/InteractableFloor.h"

#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"
#include "game/framework/EventManager.h"
#include "game/household/ChoreEffects.h"
#include "game/household/TaskHooks.h"
#include "game/household/ToolHandSequence.h"
#include "game/interaction/InteractionContracts.h"
#include "game/interaction/ItemType.h"

namespace game {

namespace {
// Only the x angle differs between the two mop poses, so one leg of the scrub is a 60 degree
// swing. The dirt colours likewise differ only in alpha.
constexpr eng::Vector3 kMopDown{-130.f, -100.f, 0.f};
constexpr eng::Vector3 kMopUp{-70.f, -100.f, 0.f};
constexpr eng::Color kDirtShown{1.f, 1.f, 1.f, 1.f};
constexpr eng::Color kDirtGone{1.f, 1.f, 1.f, 0.f};
}  // namespace

bool InteractableFloor::ConcernsTask(const Task& task) {
    return TaskHooks::FirstStepUsesFirstRequired(task, *this);
}

// Reverses the end state of an earlier chore, which leaves the patch untargetable and, after
// mopping, with its own collider off.
void InteractableFloor::Arm(const Task& /*task*/) {
    for (const auto& o : mopObjects)
        if (eng::SceneObject* m = o.Get()) m->SetActive(true);
    SetOwnCollider(true);
    ChoreEffects::Fade(dirt, kDirtShown, kDirtShowSeconds);
    ChoreEffects::SetTargetable(gameObject(), true);
}

void InteractableFloor::SetOwnCollider(bool on) {
    if (auto* c = gameObject().GetComponent<eng::Collider>()) c->SetEnabled(on);
}

void InteractableFloor::InteractionAction(IPickable* pickable) {
    if (!pickable) return;
    const ItemType type = pickable->ItemType();
    if (type != ItemType::Mop && type != ItemType::VaccumCleaner) return;
    // This must stay ahead of the branch: Mop reads the cleaning spot's position without a null
    // test of its own.
    if (!ToolHandSequence::HasReferences(*this, {{"cleaningPos", bool(cleaningPos)},
                                                 {"cleanParticle", bool(cleanParticle)},
                                                 {"sparkle", bool(sparkle)},
                                                 {"dirt", bool(dirt)}}))
        return;
    if (type == ItemType::Mop)
        Mop(*pickable);
    else
        Vacuum(*pickable);
}

void InteractableFloor::Mop(IPickable& mop) {
    eng::Transform* spot = cleaningPos.Get();
    EventManager::UI::HideInteractionUI.Raise();
    EventManager::InputEvents::DisableInput.Raise();
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(effect, 1.f);
    eng::Transform& t = mop.Transform();
    // The position is kept in world space because DOMove works there, the rotation in local space
    // to match DOLocalRotate. Putting the mop back at a world point relies on the hand staying
    // where it was during the sequence.
    const eng::Vector3 heldAt = t.position();
    const eng::Quaternion heldTurn = t.localRotation();
    ChoreEffects::Fade(dirt, kDirtGone, kDirtFadeSeconds);

    eng::Ref<InteractableFloor> self(this);
    eng::Ref<eng::SceneObject> mopRef(&t.gameObject());
    // The steps take 0.5 s to move, 0.25 s to tilt and 6 x 0.25 s to scrub, 2.25 s in all, so the
    // 2 s dirt fade ends before the sparkle. With an even number of Yoyo legs the scrub stops at
    // kMopDown, and the completion restores the held pose.
    eng::Tween::Sequence()
        .Append(eng::DOMove(t, spot->position(), kMopMoveSeconds))
        .Append(eng::DOLocalRotate(t, kMopDown, kMopTurnSeconds))
        .AppendCallback([self] {
            if (self) ChoreEffects::Play(self->cleanParticle);
        })
        .Append(eng::DOLocalRotate(t, kMopUp, kMopTurnSeconds).SetLoops(kMopLegs, eng::LoopType::Yoyo))
        .OnComplete([self, mopRef, heldAt, heldTurn] {
            eng::SceneObject* m = mopRef.Get();
            if (m) {
                m->transform().SetPosition(heldAt);
                m->transform().SetLocalRotation(heldTurn);
            }
            if (self) {
                ChoreEffects::Play(self->sparkle);
                ChoreEffects::SetTargetable(self->gameObject(), false);
            }
            // Raised outside the reference tests, so the player gets input and UI back even if the
            // floor or the mop vanished during the sequence.
            EventManager::InputEvents::EnableInput.Raise();
            EventManager::UI::ShowInteractionUI.Raise();
            IPickable* p = m ? m->GetComponent<IPickable>() : nullptr;
            // The use counts only now, after the cleaning. The qualified name bypasses the
            // override; a plain virtual call would start the mopping again.
            if (self && p) self->BaseInteractable::InteractionAction(p);
            if (self) self->SetOwnCollider(false);
        });
}

void InteractableFloor::Vacuum(IPickable& cleaner) {
    eng::Transform* spot = cleaningPos.Get();
    ToolHandMember member = ToolHandSequence::Member(ToolHandSequence::Chore::FloorVacuum);
    // member is a local copy, so this patch's own sound applies to this run only.
    member.startSound = effect;
    eng::Ref<InteractableFloor> self(this);
    ToolHandSequence::Play(member, *this, cleaner,
                           {.startEffects =
                                [self] {
                                    if (self) ChoreEffects::Fade(self->dirt, kDirtGone, kDirtFadeSeconds);
                                },
                            .startParticles =
                                [self] {
                                    if (self) ChoreEffects::Play(self->cleanParticle);
                                },
                            .objectEnd =
                                [self] {
                                    if (!self) return;
                                    ChoreEffects::Play(self->sparkle);
                                    ChoreEffects::SetTargetable(self->gameObject(), false);
                                },
                            .reset = {},
                            // The working pose, before the hand copies the cleaner's pose.
                            .prepareTool =
                                [tool = eng::Ref<eng::SceneObject>(&cleaner.Transform().gameObject()),
                                 spot = eng::Ref<eng::Transform>(spot)] {
                                    if (!tool || !spot) return;
                                    eng::Transform& t = tool->transform();
                                    // The spot's local position is used as an offset under the
                                    // tool's parent, whereas Mop goes to the same spot's world
                                    // position. Moving cleaningPos or its parent therefore affects
                                    // the two tools differently.
                                    t.SetLocalPosition(spot->localPosition());
                                    eng::DOLocalRotate(t, spot->eulerAngles(), kPoseSeconds);
                                }});
}

void InteractableFloor::Reflect(eng::FieldTable<InteractableFloor>& f) {
    f.Add("cleanParticle", &InteractableFloor::cleanParticle)
        .Add("sparkle", &InteractableFloor::sparkle)
        .Add("dirt", &InteractableFloor::dirt)
        .Add("cleaningPos", &InteractableFloor::cleaningPos)
        .Add("effect", &InteractableFloor::effect, SoundEffect::TableScrub)
        .Add("mopObjects", &InteractableFloor::mopObjects);
}

}  // namespace game
