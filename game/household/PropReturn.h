#pragma once

#include "engine/time/tween/TweenHandle.h"

namespace game {

class IPickable;

/// How a placed or used prop goes back to its authored place (real time, so also while paused). A
/// return that fires while the prop is in the player's hand leaves it there.
struct PropReturn {
    /// Hidden and detached at once; back at its authored place `seconds` later.
    static eng::TweenHandle HideAndReturn(IPickable& item, float seconds);
    /// Left where it is; back at its authored place `seconds` later. Kill the handle to keep it there.
    /// An item that is no pickable prop stays where it is: the handle is empty.
    static eng::TweenHandle LeaveAndReturn(IPickable& item, float seconds);
};

}  // namespace game
