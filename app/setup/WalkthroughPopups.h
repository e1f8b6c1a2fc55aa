#pragma once

#include <string>

namespace eng {
class PointerSimulator;
class World;
}  // namespace eng

namespace app {

/// Answers the first open popup that stands between the walkthrough and play, the way a player who
/// wants to go on playing would (declining offers, closing reward panels, tapping the experience bar
/// its tutorial asks for, Next on the end of the day). The path of the button pressed; empty when no
/// popup is open or its button is not ready yet.
std::string AnswerPopup(eng::World& world, eng::PointerSimulator& input);

}  // namespace app
