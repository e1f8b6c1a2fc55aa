#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/interaction/BaseInteractable.h"
#include "game/interaction/InteractionContracts.h"

namespace eng {
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// The baby chair: a day can start with the baby sitting in it, and the chair can be aimed at again
/// once the baby is taken out.
class InteractableBabyChair : public BaseInteractable, public IPositioner {
public:
    eng::Ref<eng::Transform> babyDropPoint;
    eng::Vector3 babyScale{1.f};

    /// Seats the baby at the day start.
    void SetPosition(eng::Transform& baby) override;
    void OnContainedBabyPickedUp();

    static void Reflect(eng::FieldTable<InteractableBabyChair>& f);
};

}  // namespace game
