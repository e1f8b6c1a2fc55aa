#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {
class Collider;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class Interactable_SingleDoor;

/// A trigger on one side of a door: the player arriving here makes the next toggle swing the door
/// away from them; a character arriving here opens it.
class AI_DoorInteractionHelper : public eng::Behaviour {
public:
    eng::Ref<Interactable_SingleDoor> _door;
    /// The open rotation that swings the door away from this side.
    eng::Vector3 _openToVector{0.f};
    bool aiCanInteract = true;

    static void Reflect(eng::FieldTable<AI_DoorInteractionHelper>& f);

protected:
    void OnTriggerEnter(eng::Collider& other) override;
};

}  // namespace game
