/*
 * Plays the sponge scrub on the baby. SpongeInteraction locks the input, readies the arm rig,
 * turns the player towards the baby and then hands over to ToolHandSequence. If the rig, the baby,
 * the sponge or the sequence is not to be had, a fallback finishes the bath without the hand.
 * Whichever way it ends, the input is either handed back here or left to the keeper that was
 * passed in.
 */
#include "game/household/InteractableBaby.h"

#include "engine/anim/RigBuilder.h"
#include "engine/anim/TwoBoneIKConstraint.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/framework/EventManager.h"
#include "game/framework/PlayerReferenceManager.h"
#include "game/household/ApplianceFrame.h"
#include "game/household/ToolHandSequence.h"
#include "game/player/PlayerLook.h"

namespace game {

namespace {

using E = ToolEndStep;

// The wiping pose, a quick shake of ten legs (even, so the hand is back at the reach pose when the
// weight fades), and the sponge used up.
const ToolHandMember& Scrub() {
    // Built on the first call and alive until the program ends, so the returned reference stays
    // valid while the sequence runs.
    static const ToolHandMember member{
        "baby scrubbing",
        SoundEffect::None,
        ToolHandMember::Cue::Reach,
        false,
        true,
        ToolHandMember::Opening::None,
        ToolHandMember::Cue::ReachEnd,
        {-130.f, 85.f, 105.f},
        0.35f,
        {0.15f, 0.3f, 1.6f},
        0.35f,
        {-0.07f, -0.085f, 1.62f},
        0.12f,
        10,
        true,
        {E::BlendOut, E::Reset, E::EmptyHand, E::UseReport, E::RigOff, E::ObjectEnd}};
    return member;
}

// The sponge is hidden, not destroyed, so the tub can call ResetObject on it when a baby is next
// laid in.
void UseUp(IPickable& sponge) {
    sponge.Transform().SetParent(nullptr, true);
    sponge.Transform().gameObject().SetActive(false);
}

// An empty keeper, or one that has since been disabled, cannot unlock the player: a disabled tub
// has detached its item-use handler, so its shower would not start. In those cases the input comes
// back here.
void HandInputBackUnlessKept(const eng::Ref<eng::Behaviour>& keeper) {
    if (keeper && keeper->isActiveAndEnabled()) return;
    EventManager::InputEvents::EnableInput.Raise();
    EventManager::UI::ShowInteractionUI.Raise();
}

// Looks the pickable up again from the object each time, since the object may be gone by the time
// a delayed callback runs. Null covers both a lost object and one without the component.
IPickable* PickableOf(const eng::Ref<eng::SceneObject>& object) {
    eng::SceneObject* o = object.Get();
    return o ? o->GetComponent<IPickable>() : nullptr;
}

}  // namespace

void InteractableBaby::Awake() {
    BaseInteractable::Awake();
    // Must follow the base Awake, so that the list is empty whatever was in it once that has run.
    requiredItems.clear();
}

void InteractableBaby::SpongeInteraction(IPickable& sponge, eng::Ref<eng::Behaviour> inputKeeper) {
    EventManager::InputEvents::DisableInput.Raise();
    EventManager::UI::HideInteractionUI.Raise();

    // Without the arm the bath still goes on: the sponge is used up and the use counts at once.
    eng::Ref<InteractableBaby> self(this);
    eng::Ref<eng::SceneObject> spongeRef(&sponge.Transform().gameObject());
    // Shared by the three failure paths: no rig, something lost during the turn, and a sequence
    // that refuses to play. The sponge leaves the hand before the use is counted. If the sponge
    // itself is gone, nothing is counted and only the input is dealt with.
    auto withoutHands = [self, spongeRef, inputKeeper] {
        if (IPickable* s = PickableOf(spongeRef)) {
            UseUp(*s);
            EventManager::Interactions::EmptyHand.Raise();
            if (InteractableBaby* baby = self.Get()) baby->BaseInteractable::InteractionAction(s);
        }
        HandInputBackUnlessKept(inputKeeper);
    };

    PlayerReferenceManager* refs = PlayerParts::Refs();
    eng::RigBuilder* rig = refs ? refs->playerRigBuilder.Get() : nullptr;
    eng::TwoBoneIKConstraint* ik = refs ? refs->twoBoneIKConstraint.Get() : nullptr;
    eng::Transform* hand = ik ? ik->target.Get() : nullptr;
    if (!rig || !hand) {
        eng::Log::Warning("{}: the player's arm rig is missing; the baby is scrubbed without the hand",
                          transform().Path());
        withoutHands();
        return;
    }
    rig->SetEnabled(true);
    hand->SetPositionAndRotation(sponge.Transform().position(), sponge.Transform().rotation());
    // At zero weight the constraint does not pull the arm, so placing its target at the sponge
    // causes no visible snap.
    ik->weight = 0.f;

    PlayerLook::LookAtTarget(transform().position() + eng::Vector3{0.f, kLookRaise, 0.f}, kTurnSeconds,
                             [self, spongeRef, inputKeeper, withoutHands] {
                                 InteractableBaby* baby = self.Get();
                                 IPickable* s = PickableOf(spongeRef);
                                 // The turn takes 0.2 seconds, in which either object can
                                 // disappear, so both are resolved again before references to them
                                 // are handed on.
                                 if (!baby || !s) return withoutHands();
                                 ToolChoreScene scene;
                                 scene.startParticles = [self] {
                                     if (InteractableBaby* b = self.Get())
                                         if (eng::ParticleSystem* p = b->bubbles.Get()) p->Play();
                                 };
                                 scene.reset = UseUp;
                                 scene.objectEnd = [inputKeeper] { HandInputBackUnlessKept(inputKeeper); };
                                 // A false return means the closing steps set above will not run,
                                 // so the fallback has to end the bath and deal with the input.
                                 if (!ToolHandSequence::Play(Scrub(), *baby, *s, std::move(scene)))
                                     withoutHands();
                             });
}

void InteractableBaby::Reflect(eng::FieldTable<InteractableBaby>& f) {
    f.Add("bubbles", &InteractableBaby::bubbles);
}

}  // namespace game
