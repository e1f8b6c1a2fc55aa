/*
 * Hands the cleaning over to ToolHandSequence and supplies what is special to the sofa as
 * callbacks: stopping the smell, spraying mist from the tool, playing the sparkle and sending the
 * tool home. The sofa and the tool are captured as Refs, so an effect is skipped if its object is
 * gone.
 */
#include "game/household/InteractableSofa.h"

#include "engine/core/Reflection.h"
#include "engine/render/ParticleSystem.h"
#include "game/household/ChoreEffects.h"
#include "game/household/PropReturn.h"
#include "game/household/ToolHandSequence.h"

namespace game {

void InteractableSofa::InteractionAction(IPickable* pickable) {
    // Both effects must be set or nothing starts. The look target is not part of this check and
    // can reach the sequence as null.
    if (!pickable ||
        !ToolHandSequence::HasReferences(*this, {{"smell", bool(smell)}, {"sparkle", bool(sparkle)}}))
        return;
    eng::Ref<InteractableSofa> self(this);
    eng::Ref<eng::SceneObject> tool(&pickable->Transform().gameObject());
    ToolHandSequence::Play(ToolHandSequence::Member(ToolHandSequence::Chore::Sofa), *this, *pickable,
                           {.lookTarget = targetLookAt.Get(),
                            .startEffects =
                                [self] {
                                    if (self) ChoreEffects::Stop(self->smell);
                                },
                            .startParticles =
                                [tool] {
                                    // The component is looked up when the spray starts, since a
                                    // pickable pointer kept from the call could be dangling by
                                    // then.
                                    if (auto* p = tool ? tool->GetComponent<IPickable>() : nullptr)
                                        ChoreEffects::PlayMist(*p);
                                },
                            .objectEnd =
                                [self] {
                                    if (self) ChoreEffects::Play(self->sparkle);
                                },
                            .reset = [](IPickable& p) { PropReturn::HideAndReturn(p, kReturnSeconds); }});
}

void InteractableSofa::Reflect(eng::FieldTable<InteractableSofa>& f) {
    f.Add("targetLookAt", &InteractableSofa::targetLookAt)
        .Add("smell", &InteractableSofa::smell)
        .Add("sparkle", &InteractableSofa::sparkle);
}

}  // namespace game
