#pragma once

namespace app {

/// Scenario checks on components by their registered type name: expect-enabled PATH TYPE true|false.
void RegisterComponentScenarioCommands();

}  // namespace app
