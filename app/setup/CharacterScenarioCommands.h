#pragma once

namespace game {

/// Scenario commands that check where scene objects stand: `expect-moved PATH [METRES]` and
/// `expect-near PATH X Y Z RADIUS`.
void RegisterCharacterScenarioCommands();

}  // namespace game
