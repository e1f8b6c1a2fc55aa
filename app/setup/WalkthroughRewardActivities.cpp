#include "app/setup/WalkthroughPlay.h"
#include "game/rewards/SpinWheelManager.h"

namespace app {

namespace {

// The prize wheel's own view: a tap anywhere spins it; once it has stopped, the prize card is claimed.
// The view closes by itself a few seconds after the stop.
void SpinWheel(Play& p) {
    auto* wheel = p.world.FindObjectOfType<game::SpinWheelManager>();
    if (wheel && wheel->isWheelActive && wheel->canSpin && !wheel->isSpinning) {
        p.input.Tap(ScreenPoint(0.5f, 0.5f));
        p.wait = 1.f;
        return;
    }
    // The card takes a moment to shrink away once claimed.
    if (PressFirst(p, {"SafeArea/Card/ClaimBtn"})) p.wait = 1.f;
}

constexpr ActivityAdapter kAdapters[] = {
    {"RewardCanvas", SpinWheel},
};

}  // namespace

std::span<const ActivityAdapter> RewardActivityAdapters() {
    return kAdapters;
}

}  // namespace app
