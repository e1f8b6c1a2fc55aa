#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/household/HouseholdInteractable.h"

namespace eng {
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class InteractableCharacter;

/// The chat spot by a visiting guest: a task that asks for a chat makes it usable; the player is
/// walked up facing the guest, the guest reacts, and after `talkTime` seconds the chat counts.
class InteractableGuest : public HouseholdInteractable {
public:
    static constexpr float kWalkSeconds = 1.f;
    static constexpr float kLookSeconds = 0.2f;

    eng::Ref<InteractableCharacter> _chatCharacter;
    eng::Ref<eng::Transform> targetTransform;
    eng::Ref<eng::Transform> targetLookAt;
    int talkTime = 3;

    InteractableGuest() { hooksTasks = true; }

    void IdleInteraction(IPickable* pickable) override;
    void ActionCompleted(IPickable* pickable);
    bool chatting() const { return _chatting; }

    static void Reflect(eng::FieldTable<InteractableGuest>& f);

protected:
    bool ConcernsTask(const Task& task) override;
    void Arm(const Task& task) override;

private:
    bool _chatting = false;
};

}  // namespace game
