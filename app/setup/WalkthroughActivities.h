#pragma once

#include <string>

namespace eng {
class PointerSimulator;
class World;
}  // namespace eng

namespace app {

/// Plays one input on the open activity panel the walkthrough knows, as its player would (`round`
/// counts the inputs given to it so far). The panel's name; empty when no known panel is open.
std::string PlayActivity(eng::World& world, eng::PointerSimulator& input, int round);

/// The open panels, by name, for the walkthrough's failure ("UI_HallMonitor"); empty when none is open.
std::string OpenPanels(eng::World& world);

}  // namespace app
