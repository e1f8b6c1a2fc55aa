#pragma once

#include <functional>
#include <optional>

#include "engine/core/Math.h"

namespace eng {
class Transform;
}

namespace game {

class BaseInteractable;
class IPickable;

/// The little animation by which a holder takes the held item and sets it down at its drop point,
/// with the player locked meanwhile; the use counts when the item lands.
struct HolderPlacement {
    /// Becomes the item's parent; the holder itself when empty.
    eng::Transform* dropPoint = nullptr;
    eng::Vector3 placedScale{1.f};
    /// The item turns upright over this many seconds; empty: it keeps its turn.
    std::optional<float> rotateSeconds;

    static constexpr float kScaleSeconds = 0.5f;
    static constexpr float kJumpSeconds = 0.5f;
    static constexpr float kJumpHeight = 1.f;

    /// Locks the player and the interaction buttons, then drops the item in. When it lands: the use
    /// report, `reset(item)`, unlock, and the hand lets go.
    void Run(BaseInteractable& holder, IPickable& item, std::function<void(IPickable&)> reset) const;

    static void Lock();
    /// The end of every locked placement. The player is unlocked even when holder or item is gone.
    static void Finish(BaseInteractable* holder, IPickable* item,
                       const std::function<void(IPickable&)>& reset);
};

}  // namespace game
