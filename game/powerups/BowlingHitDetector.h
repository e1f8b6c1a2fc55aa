#pragma once

#include "engine/core/Behaviour.h"

namespace eng {
class Collider;
template <class C>
class FieldTable;
}  // namespace eng

namespace game::bowling {

/// The volume at the end of the lane: the ball arriving ends the shot two seconds later, a pin arriving
/// is counted.
class HitDetector : public eng::Behaviour {
public:
    static constexpr float ShotEndDelay = 2.f;

    static void Reflect(eng::FieldTable<HitDetector>& f);

protected:
    void OnTriggerEnter(eng::Collider& other) override;
};

}  // namespace game::bowling
