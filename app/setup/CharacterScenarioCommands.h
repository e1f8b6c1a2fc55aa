#pragma once

namespace game {

/// Scenario commands that check how scene objects move: `expect-moved PATH [METRES]` (the way gone
/// since the previous call) and `expect-near PATH X Y Z RADIUS`.
void RegisterCharacterScenarioCommands();

}  // namespace game
