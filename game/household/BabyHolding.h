#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/interaction/InteractionContracts.h"

namespace eng {
class Behaviour;
class Transform;
}  // namespace eng

namespace game {

/// How the baby's holders (the tub, the cot, the chair, ...) take the baby and learn that it was taken
/// out again.
struct BabyHolding {
    static constexpr float kPoseSeconds = 0.05f;

    /// Cross-fades the baby to `state` and parents it to `dropPoint` (the holder when empty) at its
    /// origin, upright, at `scale`.
    static void Seat(eng::Transform& baby, const eng::Behaviour& holder, eng::Transform* dropPoint,
                     eng::Vector3 scale, const char* state = "Laying");

    /// The holder's own collider: off while the baby is in it, so the centre ray reaches the baby.
    static void SetHolderCollider(const eng::Behaviour& holder, bool on);

    /// The baby runs `Method` on the holder once, the next time it is picked up; a baby that cannot hold
    /// the callback notifies nobody.
    template <class Holder, void (Holder::*Method)()>
    static void NotifyWhenTakenOut(eng::Transform& baby, Holder& holder) {
        IContainable* containable = Containable(baby);
        if (!containable) return;
        eng::Ref<Holder> self(&holder);
        containable->SetOnContainedPickUp([self] {
            if (Holder* h = self.Get()) (h->*Method)();
        });
    }

private:
    static IContainable* Containable(eng::Transform& baby);
};

}  // namespace game
