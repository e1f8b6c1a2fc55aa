#pragma once

#include "engine/core/Ref.h"
#include "game/household/HouseholdInteractable.h"

namespace eng {
class Transform;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class GenericBasePickable;

/// The letter box: a tap with an empty hand opens the lid and flies the letter into the hand; picking
/// it up is what the task counts.
class InteractableLetterBox : public HouseholdInteractable {
public:
    static constexpr const char* kDropFirst = "Drop Item To Interact";
    static constexpr float kToastSeconds = 1.5f;
    static constexpr float kLidSeconds = 0.25f;
    static constexpr float kFlightDelay = 0.25f;
    static constexpr float kTurnSeconds = 0.15f;
    static constexpr float kFlightSeconds = 0.25f;

    eng::Ref<GenericBasePickable> letter;
    eng::Ref<eng::Transform> lid;

    void IdleInteraction(IPickable* pickable) override;
    void PickLetter();
    void OpenLid();
    void CloseLid();

    static void Reflect(eng::FieldTable<InteractableLetterBox>& f);

private:
    void TurnLid(float yaw);
    void HandOver();
};

}  // namespace game
