/*
 * Animates the player's arm through a tool chore while input is locked. Play takes a table row,
 * checks the references, puts the IK target on the tool and builds one timeline: opening, reach,
 * then strokes between two points. Its completion calls RunEnd, which carries out the row's end
 * steps in their listed order. PlayWatering is a separate path without a row, where the hand
 * follows a target on the player's rig. Both paths change the same rig, IK weight and input lock,
 * so whatever starts a chore has to reach the end that restores them.
 */
#include "game/household/ToolHandSequence.h"

#include <algorithm>
#include <string>

#include "engine/anim/RigBuilder.h"
#include "engine/anim/TwoBoneIKConstraint.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"
#include "game/framework/EventManager.h"
#include "game/framework/GameManager.h"
#include "game/household/ApplianceFrame.h"
#include "game/interaction/BaseInteractable.h"
#include "game/interaction/InteractionContracts.h"
#include "game/player/MovementController.h"
#include "game/player/PlayerLook.h"

namespace game {

namespace {

using E = ToolEndStep;
using O = ToolHandMember::Opening;
using C = ToolHandMember::Cue;

// The spray pose is shared by the fire, the sofa and the smelly spots; the wipe pose by the table, the
// canvas and the detergent.
constexpr eng::Vector3 kWipeR{-130.f, 85.f, 105.f};
// The hand reaches P1 first and then strokes between P1 and P2; both are local positions of the IK
// target, not world positions.
constexpr eng::Vector3 kWipeP1{0.15f, 0.3f, 1.6f};
constexpr eng::Vector3 kWipeP2{-0.07f, -0.085f, 1.62f};
constexpr eng::Vector3 kSprayR{-150.3f, -62.5f, -121.4f};
// P1 and P2 are mirrored around zero in x and y at the same depth, so the spray sweeps diagonally,
// equally far to both sides.
constexpr eng::Vector3 kSprayP1{-0.076f, -0.196f, 1.617f};
constexpr eng::Vector3 kSprayP2{0.076f, 0.196f, 1.617f};

// The rows are built on the first call and kept for the rest of the program, so references handed
// out by Member stay valid.
const std::vector<ToolHandMember>& Table() {
    // One row per member, in the order of ToolHandSequence::Chore: start sound and when, sound after the
    // hand is on the tool, copies the tool's rotation, opening, start particles' cue, R / tR, P1 / t1,
    // P2 / t2 x legs, uses up the tool, end actions.
    // clang-format off
    static const std::vector<ToolHandMember> members{
        {"dining table wipe", SoundEffect::TableScrub, C::Reach, false, true, O::Look, C::Reach,
         kWipeR, 0.35f, kWipeP1, 0.35f, kWipeP2, 0.24f, 8, true,
         {E::BlendOut, E::Reset, E::ObjectEnd, E::EmptyHand, E::InputOn, E::ButtonsOn, E::RigOff, E::UseReport}},
        {"painting", SoundEffect::TableScrub, C::Reach, false, true, O::Look, C::Reach,
         kWipeR, 0.35f, kWipeP1, 0.5f, kWipeP2, 0.5f, 4, true,
         {E::BlendOutThenRigOff, E::Reset, E::ObjectEnd, E::EmptyHand, E::InputOn, E::ButtonsOn, E::UseReport}},
        {"fire", SoundEffect::Spray, C::Reach, false, false, O::Look, C::Reach,
         kSprayR, 0.35f, kSprayP1, 0.75f, kSprayP2, 0.75f, 4, false,
         {E::RigOff, E::BlendOut, E::InputOn, E::ButtonsOn, E::UseReport}},
        {"sofa", SoundEffect::Spray, C::Reach, false, false, O::Look, C::Reach,
         kSprayR, 0.35f, kSprayP1, 0.75f, kSprayP2, 0.75f, 4, true,
         {E::ObjectEnd, E::BlendOut, E::Reset, E::RigOff, E::EmptyHand, E::InputOn, E::ButtonsOn, E::UseReport}},
        // The spot turns the player to it first; its end plays its own success sound.
        {"smelly spot", SoundEffect::Spray, C::Reach, false, false, O::Pause, C::Reach,
         kSprayR, 0.35f, kSprayP1, 0.75f, kSprayP2, 0.75f, 4, false,
         {E::ObjectEnd, E::BlendOut, E::RigOff, E::InputOn, E::ButtonsOn, E::UseReport}},
        // The floor's own sound replaces this one.
        {"floor vacuuming", SoundEffect::TableScrub, C::Reach, false, true, O::None, C::Reach,
         {-17.f, 104.f, 65.5f}, 0.35f, {0.05f, 0.49f, 23.18f}, 0.35f, {0.5f, -6.72f, 15.58f}, 0.35f, 8, false,
         {E::ObjectEnd, E::BlendOut, E::InputOn, E::ButtonsOn, E::UseReport, E::RigOff}},
        // The basket reports the use before the sequence starts.
        {"laundry detergent", SoundEffect::PowderShake, C::Reach, true, true, O::None, C::ReachEnd,
         kWipeR, 0.35f, kWipeP1, 0.35f, kWipeP2, 0.12f, 6, true,
         {E::BlendOut, E::Reset, E::EmptyHand, E::InputOn, E::ButtonsOn, E::RigOff}},
        {"plant field digging", SoundEffect::Shovel, C::ReachEnd, false, true, O::None, C::Reach,
         {-16.073f, -291.694f, 137.784f}, 0.15f, {2.07f, -1.58f, 0.51f}, 0.15f, {0.16f, -0.27f, 2.87f}, 0.25f, 8, false,
         {E::BlendOut, E::RigOff, E::UseReport, E::InputOn, E::ButtonsOn, E::ObjectEnd}},
        {"plant field sowing", SoundEffect::PowderShake, C::Reach, false, true, O::None, C::BlendEnd,
         {-85.315f, -25.365f, 263.721f}, 0.35f, kWipeP1, 0.35f, kWipeP2, 0.24f, 4, true,
         {E::BlendOut, E::Reset, E::ObjectEnd, E::UseReport, E::RigOff, E::EmptyHand, E::InputOn, E::ButtonsOn}},
    };
    // clang-format on
    return members;
}

// The player's references are looked up again on each call, because the end of a chore comes long
// after its start; with no player or rig it does nothing.
void SetRig(bool on) {
    if (PlayerReferenceManager* refs = PlayerParts::Refs())
        if (eng::RigBuilder* rig = refs->playerRigBuilder.Get()) rig->SetEnabled(on);
}

// The tween reaches the constraint through a Ref: if the arm is destroyed midway, the getter gives
// 0 and the setter does nothing.
eng::TweenHandle BlendWeight(eng::TwoBoneIKConstraint& ik, float to, float seconds) {
    eng::Ref<eng::TwoBoneIKConstraint> ref(&ik);
    return eng::Tween::To<float>(
        ik, [ref] { return ref ? ref->weight : 0.f; },
        [ref](float w) {
            if (ref) ref->weight = w;
        },
        to, seconds);
}

// Undoes the two events that PlayWatering raises at its start; table chores do the same through
// their InputOn and ButtonsOn steps.
void Unlock() {
    EventManager::InputEvents::EnableInput.Raise();
    EventManager::UI::ShowInteractionUI.Raise();
}

// The tool is remembered as a scene object and its interface is looked up at the moment of use, so
// a tool destroyed meanwhile gives null instead of a dangling pointer.
IPickable* PickableOf(const eng::Ref<eng::SceneObject>& object) {
    eng::SceneObject* o = object.Get();
    return o ? o->GetComponent<IPickable>() : nullptr;
}

// Runs all the steps in one pass, without waiting for the tweens they start. A missing arm, tool
// or chore skips just the steps that need it, while emptying the hand and giving back input and
// buttons depend on none of them, so the player is released even when the chore object is gone.
void RunEnd(const ToolHandMember& member, const eng::Ref<BaseInteractable>& chore,
            const eng::Ref<eng::SceneObject>& tool, const ToolChoreScene& scene) {
    PlayerReferenceManager* refs = PlayerParts::Refs();
    eng::TwoBoneIKConstraint* ik = refs ? refs->twoBoneIKConstraint.Get() : nullptr;
    for (ToolEndStep step : member.end) {
        switch (step) {
            case E::BlendOut:
                if (ik) BlendWeight(*ik, 0.f, ToolHandMember::kBlendSeconds);
                break;
            case E::BlendOutThenRigOff:
                // The rig goes off when the blend completes, while the steps listed after this one
                // run at once.
                if (ik)
                    BlendWeight(*ik, 0.f, ToolHandMember::kBlendSeconds).OnComplete([] { SetRig(false); });
                break;
            case E::RigOff:
                SetRig(false);
                break;
            case E::Reset:
                // The row decides when the tool is reset and the scene decides how; a scene
                // without a reset callback leaves the tool as it is.
                if (IPickable* t = PickableOf(tool); t && scene.reset) scene.reset(*t);
                break;
            case E::ObjectEnd:
                if (chore && scene.objectEnd) scene.objectEnd();
                break;
            case E::EmptyHand:
                EventManager::Interactions::EmptyHand.Raise();
                break;
            case E::InputOn:
                EventManager::InputEvents::EnableInput.Raise();
                break;
            case E::ButtonsOn:
                EventManager::UI::ShowInteractionUI.Raise();
                break;
            case E::UseReport:
                // The qualified call bypasses the chore's override on purpose of the report:
                // SmellyArea's override starts this sequence, so a virtual call from here would
                // play the spray again instead of reporting the use.
                if (IPickable* t = PickableOf(tool); t && chore)
                    chore->BaseInteractable::InteractionAction(t);
                break;
        }
    }
    // Comes after every listed step. The second smelly spot relies on this to send its character
    // off once the use has been reported.
    if (chore && scene.afterEnd) scene.afterEnd();
}

// The watering's hand: in over 1 s following the rig's watering target, the use report and the splash,
// then out over 0.5 s after the hold.
void BlendIn(eng::TwoBoneIKConstraint& ik, const std::function<void()>& follow,
             const eng::Ref<BaseInteractable>& choreRef, const eng::Ref<eng::SceneObject>& canRef,
             const eng::Ref<eng::ParticleSystem>& splashRef, const std::function<void()>& reached,
             const std::function<void()>& finished) {
    // This Ref is tested again when the blend completes, since the arm can disappear during the
    // blend.
    eng::Ref<eng::TwoBoneIKConstraint> ikRef(&ik);
    BlendWeight(ik, 1.f, ToolHandSequence::kWateringInSeconds)
        .OnUpdate(follow)
        .OnComplete([ikRef, follow, choreRef, canRef, splashRef, reached, finished] {
            // As in RunEnd, the base action is called directly so that the chore's own override
            // does not run again.
            if (IPickable* c = PickableOf(canRef); c && choreRef)
                choreRef->BaseInteractable::InteractionAction(c);
            EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::WaterSplash, 1.f);
            if (splashRef) splashRef->Play();
            if (reached) reached();
            // With the arm gone there is nothing to blend out, but the rig and the input lock
            // still have to be released here.
            if (!ikRef) {
                SetRig(false);
                Unlock();
                return;
            }
            // The weight falls after the hold delay, and the follow callback goes on moving the
            // target so the hand stays with the can on its way out.
            BlendWeight(*ikRef.Get(), 0.f, ToolHandSequence::kWateringOutSeconds)
                .SetDelay(ToolHandSequence::kWateringHoldSeconds)
                .OnStart([splashRef] {
                    if (splashRef) splashRef->Stop();
                })
                .OnUpdate(follow)
                .OnComplete([finished] {
                    // Input comes back before `finished` runs, so a lock that callback takes is
                    // not undone here.
                    SetRig(false);
                    Unlock();
                    if (finished) finished();
                });
        });
}

}  // namespace

// Repeats the timeline arithmetic of Play and has to change together with it; the blend-out at the
// end is not included. Sowing has no opening and moves in after the blend, so it gives
// kBlendSeconds + 0.35 + 4 x 0.24, which is kBlendSeconds + 1.31. The other rows run blend, turn
// and move side by side, and the longest of the three counts.
float ToolHandMember::TimelineSeconds() const {
    const float opening = this->opening == Opening::None ? 0.f : kLookSeconds;
    const float reach = particlesAt == Cue::BlendEnd ? kBlendSeconds + t1 : std::max({kBlendSeconds, tR, t1});
    return opening + reach + static_cast<float>(legs) * t2;
}

const ToolHandMember& ToolHandSequence::Member(Chore chore) {
    // The enum value is the row's index, so a row added or moved without the same change in Chore
    // gives a chore another one's motion.
    return Table()[static_cast<size_t>(chore)];
}

std::span<const ToolHandMember> ToolHandSequence::Members() {
    return Table();
}

bool ToolHandSequence::HasReferences(const BaseInteractable& chore,
                                     std::initializer_list<std::pair<const char*, bool>> references) {
    // The loop does not stop at the first gap, so one attempt logs every missing reference.
    bool all = true;
    for (const auto& [name, present] : references) {
        if (present) continue;
        eng::Log::Error("{}: {} is not set; the chore does not start", chore.transform().Path(), name);
        all = false;
    }
    return all;
}

bool ToolHandSequence::Play(const ToolHandMember& member, BaseInteractable& chore, IPickable& tool,
                            ToolChoreScene scene) {
    PlayerReferenceManager* refs = PlayerParts::Refs();
    eng::RigBuilder* rig = refs ? refs->playerRigBuilder.Get() : nullptr;
    eng::TwoBoneIKConstraint* ik = refs ? refs->twoBoneIKConstraint.Get() : nullptr;
    // A missing constraint also leaves the target null, so the single target test below covers
    // both.
    eng::Transform* target = ik ? ik->target.Get() : nullptr;
    eng::Transform* view = PlayerLook::PitchTransform();
    const bool looks = member.opening == ToolHandMember::Opening::Look;
    // All checks come before the first change: when one fails, input stays on, the tool is
    // untouched and no callback has run. The camera and look target are required just for rows
    // that open with a look.
    if (!HasReferences(chore, {{"the player's arm rig", rig != nullptr},
                               {"the arm's IK constraint and target", target != nullptr},
                               {"the player's camera", !looks || view},
                               {"targetLookAt", !looks || scene.lookTarget}}))
        return false;

    // Runs before the tool's position is read below, so the hand starts from whatever pose this
    // callback gives the tool.
    if (scene.prepareTool) scene.prepareTool();

    // 1: the player is frozen for the whole sequence.
    EventManager::UI::HideInteractionUI.Raise();
    // Stays in force until the row's InputOn step, as the hidden buttons do until ButtonsOn. Each
    // row in the table lists both; a new row without them would leave the player frozen.
    EventManager::InputEvents::DisableInput.Raise();
    // Holds the row by reference, and with a ReachEnd cue it runs later from the timeline, so
    // `member` has to outlive the sequence. Rows from Member do.
    auto playSound = [&member] {
        if (member.startSound != SoundEffect::None)
            EventManager::Sounds::PlaySoundOneShotEnum.Raise(member.startSound, 1.f);
    };
    if (member.soundAt == ToolHandMember::Cue::Reach && !member.soundAfterRig) playSound();

    // 2: the hand starts where the tool is.
    rig->SetEnabled(true);
    target->SetPosition(tool.Transform().position());
    // For rows that do not copy the rotation, the turn of the reach begins from the rotation the
    // target already had.
    if (member.copiesRotation) target->SetRotation(tool.Transform().rotation());
    // At zero weight the arm ignores the target, so placing the target on the tool causes no jump;
    // the blend in the timeline then draws the arm to it.
    ik->weight = 0.f;
    if (member.soundAt == ToolHandMember::Cue::Reach && member.soundAfterRig) playSound();

    // 3
    if (scene.startEffects) scene.startEffects();

    // 4: one timeline in game time.
    eng::SequenceHandle seq = eng::Tween::Sequence();
    // Time on the timeline at which the reach begins. InsertCallback counts from the start of the
    // sequence, so the cues below have to add the opening: kBlendSeconds with no opening,
    // kLookSeconds + kBlendSeconds with one.
    float reachStart = 0.f;
    if (looks) {
        // The position is copied now, so the callback does not need the look target to be alive,
        // and it does not follow a target that moves later.
        const eng::Vector3 at = scene.lookTarget->position();
        seq.AppendCallback([at] {
            PlayerLook::LookAtTarget(at, ToolHandMember::kLookSeconds, {}, ToolHandMember::kLookSeconds);
        });
        seq.AppendInterval(ToolHandMember::kLookSeconds);
        reachStart = ToolHandMember::kLookSeconds;
    } else if (member.opening == ToolHandMember::Opening::Pause) {
        // Takes as long as a look but does not turn the view; the smelly spot has already started
        // its own turn in startEffects.
        seq.AppendInterval(ToolHandMember::kLookSeconds);
        reachStart = ToolHandMember::kLookSeconds;
    }
    // A copy for the timeline, because `scene` itself is moved into the completion callback
    // further down.
    auto particles = scene.startParticles;
    if (particles && member.particlesAt == ToolHandMember::Cue::Reach) seq.AppendCallback(particles);
    seq.Append(BlendWeight(*ik, 1.f, ToolHandMember::kBlendSeconds));
    // Joined to the blend, so the turn starts with it and the hand rotates while the arm is being
    // drawn in.
    seq.Join(eng::DOLocalRotate(*target, member.reachRotation, member.tR));
    if (member.particlesAt == ToolHandMember::Cue::BlendEnd) {
        // Sowing: the seeds fall first, and only then the hand moves in.
        if (particles) seq.AppendCallback(particles);
        seq.Append(eng::DOLocalMove(*target, member.p1, member.t1));
    } else {
        seq.Join(eng::DOLocalMove(*target, member.p1, member.t1));
        if (particles && member.particlesAt == ToolHandMember::Cue::ReachEnd)
            seq.InsertCallback(reachStart + ToolHandMember::kBlendSeconds, particles);
    }
    // This cue means the end of the blend, even if the joined move or turn runs longer. Digging
    // uses it so the shovel sounds when the arm is fully on the target.
    if (member.soundAt == ToolHandMember::Cue::ReachEnd)
        seq.InsertCallback(reachStart + ToolHandMember::kBlendSeconds, playSound);
    // Each leg is one way. The sofa's 4 legs of 0.75 s go P1 to P2 and back twice in 3 s; an even
    // count brings the hand back to P1.
    seq.Append(eng::DOLocalMove(*target, member.p2, member.t2).SetLoops(member.legs, eng::LoopType::Yoyo));

    // Refs let the chore or the tool be destroyed during the timeline; RunEnd then skips the steps
    // that need them.
    eng::Ref<BaseInteractable> choreRef(&chore);
    eng::Ref<eng::SceneObject> toolRef(&tool.Transform().gameObject());
    seq.OnComplete(
        [member, choreRef, toolRef, scene = std::move(scene)] { RunEnd(member, choreRef, toolRef, scene); });
    // True means the chore has started, not that it is done; its results arrive through the scene
    // callbacks.
    return true;
}

// The hand follows the rig's wateringIkTarget instead of stroking between two points. When
// `approach` is given, it receives the blend as a callback and has to call it, because input is
// already locked by then and is released at the end of that blend.
bool ToolHandSequence::PlayWatering(BaseInteractable& chore, IPickable& can, eng::ParticleSystem* splash,
                                    std::function<void()> reached, std::function<void()> finished,
                                    std::function<void(std::function<void()> blendIn)> approach) {
    PlayerReferenceManager* refs = PlayerParts::Refs();
    eng::RigBuilder* rig = refs ? refs->playerRigBuilder.Get() : nullptr;
    eng::TwoBoneIKConstraint* ik = refs ? refs->twoBoneIKConstraint.Get() : nullptr;
    eng::Transform* hold = refs ? refs->wateringIkTarget.Get() : nullptr;
    if (!HasReferences(chore, {{"the player's arm rig", rig != nullptr},
                               {"the arm's IK constraint and target", ik && ik->target},
                               {"the player's wateringIkTarget", hold != nullptr}}))
        return false;

    EventManager::UI::HideInteractionUI.Raise();
    EventManager::InputEvents::DisableInput.Raise();
    rig->SetEnabled(true);
    ik->weight = 0.f;

    eng::Ref<eng::TwoBoneIKConstraint> ikRef(ik);
    eng::Ref<eng::Transform> holdRef(hold);
    // Copies the world pose on every update, so the hand keeps up when the watering target moves
    // with the player.
    auto follow = [ikRef, holdRef] {
        eng::Transform* t = ikRef ? ikRef->target.Get() : nullptr;
        if (t && holdRef) t->SetPositionAndRotation(holdRef->position(), holdRef->rotation());
    };
    eng::Ref<BaseInteractable> choreRef(&chore);
    eng::Ref<eng::SceneObject> canRef(&can.Transform().gameObject());
    eng::Ref<eng::ParticleSystem> splashRef(splash);
    // Everything is captured by value or Ref, since `approach` may keep this callback and run it
    // after PlayWatering has returned.
    auto blendIn = [ikRef, follow, choreRef, canRef, splashRef, reached = std::move(reached),
                    finished = std::move(finished)] {
        // If the arm vanished during the approach, the chore ends here: the player is released and
        // no use is reported.
        if (!ikRef) {
            SetRig(false);
            Unlock();
            return;
        }
        BlendIn(*ikRef.Get(), follow, choreRef, canRef, splashRef, reached, finished);
    };
    if (approach)
        approach(std::move(blendIn));
    else
        blendIn();
    return true;
}

}  // namespace game
