#pragma once

namespace game {

/// Registers the task characters, their presentation and their state machines.
void RegisterCharacterTypes();

}  // namespace game
