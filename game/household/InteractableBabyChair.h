#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/household/HouseholdInteractable.h"
#include "game/interaction/InteractionContracts.h"

namespace eng {
class SceneObject;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// The baby chair: it takes the baby from the hand (during the first-run tutorial the baby can be taken
/// out again at once, afterwards only once the next day starts), and a day can start with the baby in
/// it.
class InteractableBabyChair : public HouseholdInteractable, public IPositioner {
public:
    eng::Ref<eng::Transform> babyDropPoint;
    eng::Vector3 babyScale{1.f};

    void InteractionAction(IPickable* baby) override;
    void BabyPlacementInteraction(IPickable& baby);
    /// Seats the baby at the day start, leaving its collider as it was.
    void SetPosition(eng::Transform& baby) override;
    void OnContainedBabyPickedUp();
    /// The next day has started: the seated baby can be taken out.
    void MakeBabyAvailable();
    /// The baby the hand last gave the chair; kept after it was taken out.
    IPickable* ContainedBaby() const;
    bool IsWaitingForDayStart() const { return _waiting; }

    static void Reflect(eng::FieldTable<InteractableBabyChair>& f);

protected:
    void OnDisable() override;

private:
    void WaitForDayStart(bool on);

    eng::Ref<eng::SceneObject> containedBaby;
    bool _waiting = false;
};

}  // namespace game
