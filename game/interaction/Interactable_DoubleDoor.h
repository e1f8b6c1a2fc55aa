#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/interaction/BaseInteractable.h"

namespace game {

class Interactable_SingleDoor;

/// Two or more leaves toggled together by one interact; no tutorial or lock check.
class Interactable_DoubleDoor : public BaseInteractable {
public:
    std::vector<eng::Ref<Interactable_SingleDoor>> interactableDoors;
    bool isOpen = false;

    bool HasIdleAction() override { return true; }
    bool IsInteractionEndPoint() override { return false; }
    void IdleInteraction(IPickable* pickable) override;

    static void Reflect(eng::FieldTable<Interactable_DoubleDoor>& f);
};

}  // namespace game
