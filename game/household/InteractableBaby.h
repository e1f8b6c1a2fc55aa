#pragma once

#include "engine/core/Ref.h"
#include "game/interaction/BaseInteractable.h"

namespace eng {
class Behaviour;
class ParticleSystem;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// The baby's interactable side: it takes no held item (interact picks it up through its pickable
/// side) and is scrubbed with the sponge while it lies in the tub.
class InteractableBaby : public BaseInteractable {
public:
    /// Soap bubbles while the baby is scrubbed.
    eng::Ref<eng::ParticleSystem> bubbles;

    static constexpr float kLookRaise = 0.6f;
    static constexpr float kTurnSeconds = 0.2f;

    /// The arm scrubs the baby with the held `sponge`, which is used up; the use counts at the end. The
    /// player stays locked when `inputKeeper` (the tub, whose shower hands the input back) still listens
    /// then; otherwise the scrub hands the input back itself.
    void SpongeInteraction(IPickable& sponge, eng::Ref<eng::Behaviour> inputKeeper = {});

    static void Reflect(eng::FieldTable<InteractableBaby>& f);

protected:
    void Awake() override;
};

}  // namespace game
