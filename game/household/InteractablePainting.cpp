/*
 * Blanks a canvas when a task arms it and lets the picture fade back in while the player paints.
 * Arm and InteractionAction work on the same renderer, one fading it out and the other fading it
 * in. The timing of the chore belongs to ToolHandSequence, which receives the effects as
 * callbacks.
 */
#include "game/household/InteractablePainting.h"

#include "engine/core/Reflection.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/household/ChoreEffects.h"
#include "game/household/PropReturn.h"
#include "game/household/TaskHooks.h"
#include "game/household/ToolHandSequence.h"
#include "game/interaction/ItemType.h"

namespace game {

bool InteractablePainting::ConcernsTask(const Task& task) {
    return TaskHooks::FirstStepUses(task, ItemType::PaintBrush);
}

void InteractablePainting::Arm(const Task& /*task*/) {
    // Fades to zero alpha within 0.05 s, practically at once, so the later fade starts from an
    // empty canvas.
    ChoreEffects::Fade(painting, {0.f, 0.f, 0.f, 0.f}, kBlankSeconds);
}

void InteractablePainting::InteractionAction(IPickable* pickable) {
    // The look target is left out of this check and may be null when passed on; the other three
    // must be set before the chore starts.
    if (!pickable || !ToolHandSequence::HasReferences(*this, {{"paintParticle", bool(paintParticle)},
                                                              {"clearParticle", bool(clearParticle)},
                                                              {"painting", bool(painting)}}))
        return;
    eng::Ref<InteractablePainting> self(this);
    ToolHandSequence::Play(
        ToolHandSequence::Member(ToolHandSequence::Chore::Painting), *this, *pickable,
        {.lookTarget = targetLookAt.Get(),
         .startEffects =
             [self] {
                 // Back to full colour and alpha over 2 s, the reverse of Arm.
                 if (self) ChoreEffects::Fade(self->painting, {1.f, 1.f, 1.f, 1.f}, kPaintSeconds);
             },
         .startParticles =
             [self] {
                 if (self) ChoreEffects::Play(self->paintParticle);
             },
         .objectEnd =
             [self] {
                 if (self) ChoreEffects::Play(self->clearParticle);
             },
         .reset = [](IPickable& p) { PropReturn::HideAndReturn(p, kReturnSeconds); }});
}

void InteractablePainting::Reflect(eng::FieldTable<InteractablePainting>& f) {
    f.Add("paintParticle", &InteractablePainting::paintParticle)
        .Add("clearParticle", &InteractablePainting::clearParticle)
        .Add("targetLookAt", &InteractablePainting::targetLookAt)
        .Add("painting", &InteractablePainting::painting);
}

}  // namespace game
