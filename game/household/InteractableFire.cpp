/*
 * Lights a fire when a matching task arms it and puts it out through the shared tool sequence. Arm
 * switches on the flames and the trigger; InteractionAction gives ToolHandSequence its callbacks,
 * and the effects callback calls GoOut, which switches both off again.
 */
#include "game/household/InteractableFire.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/time/tween/Tween.h"
#include "game/household/ChoreEffects.h"
#include "game/household/TaskHooks.h"
#include "game/household/ToolHandSequence.h"
#include "game/interaction/InteractionContracts.h"

namespace game {

bool InteractableFire::ConcernsTask(const Task& task) {
    return TaskHooks::FirstCharacterIs(task, TaskCharacter::Fire);
}

void InteractableFire::Arm(const Task& /*task*/) {
    if (eng::SceneObject* f = fire.Get()) f->SetActive(true);
    if (eng::Collider* c = trigger.Get()) c->SetEnabled(true);
}

void InteractableFire::InteractionAction(IPickable* pickable) {
    // The null test comes first because the tool is dereferenced below. targetLookAt is not in the
    // list, so a fire without one still plays, with a null lookTarget.
    if (!pickable ||
        !ToolHandSequence::HasReferences(
            *this, {{"fire", bool(fire)}, {"trigger", bool(trigger)}, {"fireSource", bool(fireSource)}}))
        return;
    eng::Ref<InteractableFire> self(this);
    eng::Ref<eng::SceneObject> tool(&pickable->Transform().gameObject());
    ToolChoreScene scene;
    scene.lookTarget = targetLookAt.Get();
    scene.startEffects = [self] {
        if (self) self->GoOut();
    };
    scene.startParticles = [tool] {
        // The tool is looked up again when the particles start, so one destroyed by then gives no
        // mist instead of a dangling pointer.
        if (auto* p = tool ? tool->GetComponent<IPickable>() : nullptr) ChoreEffects::PlayMist(*p);
    };
    ToolHandSequence::Play(ToolHandSequence::Member(ToolHandSequence::Chore::Fire), *this, *pickable,
                           std::move(scene));
}

void InteractableFire::GoOut() {
    // The trigger goes off at once but the flames only 1.5 s later, so the dying fire is still
    // visible with its trigger already disabled.
    if (eng::Collider* c = trigger.Get()) c->SetEnabled(false);
    eng::Ref<InteractableFire> self(this);
    eng::Tween::DelayedCall(kOutSeconds, [self] {
        if (!self) return;
        // The clip goes with the flames, so a fire lit again later burns without a sound.
        if (eng::AudioSource* s = self->fireSource.Get()) {
            s->Stop();
            s->clip = nullptr;
        }
        if (eng::SceneObject* f = self->fire.Get()) f->SetActive(false);
    });
}

void InteractableFire::Reflect(eng::FieldTable<InteractableFire>& f) {
    f.Add("targetLookAt", &InteractableFire::targetLookAt)
        .Add("fire", &InteractableFire::fire)
        .Add("trigger", &InteractableFire::trigger)
        .Add("fireSource", &InteractableFire::fireSource);
}

}  // namespace game
