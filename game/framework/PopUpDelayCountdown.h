#pragma once

#include "engine/core/Behaviour.h"

namespace eng {
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// Runs the popup delay counter down, one a game second once the onboarding is done, keeping it
/// within 0 to 10. It is the popup rotation's countdown, for scenes that have no rotation yet:
/// without it a delay given by a task step would hold back every timed offer for good.
class PopUpDelayCountdown : public eng::Behaviour {
public:
    static constexpr int MaxDelay = 10;

    void OnTickGameTime();

    static void Reflect(eng::FieldTable<PopUpDelayCountdown>&) {}

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
