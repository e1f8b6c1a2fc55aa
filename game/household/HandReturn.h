#pragma once

#include "engine/core/Ref.h"
#include "engine/time/tween/TweenHandle.h"

namespace eng {
class SceneObject;
class Transform;
}  // namespace eng

namespace game {

class IPickable;

/// A held prop that an appliance takes out of the hand to work on and then gives back: it remembers the
/// hand's holder and returns the prop to its hold pose there.
class HandReturn {
public:
    /// Detaches the prop from the holder it sits in, keeping its world pose.
    explicit HandReturn(IPickable& item);
    /// Back under the remembered holder (world pose kept), then to its hold offsets over `seconds`.
    eng::TweenHandle Back(float seconds) const;

private:
    eng::Ref<eng::SceneObject> _item;
    eng::Ref<eng::Transform> _holder;
};

}  // namespace game
