#pragma once

#include <string>

namespace eng {
class PointerSimulator;
class World;
}  // namespace eng

namespace app {

/// Where the walkthrough is in the activity it plays.
struct ActivityProgress {
    std::string panel;
    /// Inputs given to that panel so far.
    int round = 0;
    /// Seconds to leave the activity alone after the last input.
    float wait = 0.f;
};

/// Plays one input on the open activity panel the walkthrough knows, as its player would. The panel's
/// name; empty when no known panel is open.
std::string PlayActivity(eng::World& world, eng::PointerSimulator& input, ActivityProgress& progress);

/// The open panels, by name, for the walkthrough's failure ("UI_HallMonitor"); empty when none is open.
std::string OpenPanels(eng::World& world);

}  // namespace app
