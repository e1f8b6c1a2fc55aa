#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/time/tween/TweenHandle.h"

namespace eng {
class Transform;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class PickableItemData;

/// One dart of the dartboard: held in the right hand, then thrown along the aim arc into the board.
class Dart : public eng::Behaviour {
public:
    static constexpr float kFlightSpeed = 2.65f;

    std::shared_ptr<PickableItemData> pickableItemData;
    /// The model child.
    eng::Ref<eng::Transform> _transform;

    /// Draws with the hands and sits at the hold offsets of its parent, the hand.
    void PlaceInHand();
    /// Flies through `positions` (world) in straight lines at an even speed and draws with the world again.
    eng::TweenHandle Throw(std::vector<eng::Vector3> positions);

    static void Reflect(eng::FieldTable<Dart>& f);

private:
    void SetLayer(const char* name);
};

}  // namespace game
