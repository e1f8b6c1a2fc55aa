#pragma once

#include "game/minigames/InteractableItem.h"

namespace game {

/// A pet's station; the behaviour comes from its key (Dog or Cat), so it adds nothing of its own.
class InteractablePet : public InteractableItem {};

}  // namespace game
