#pragma once

namespace game {

/// Registers the school duties' component types. Safe to call more than once.
void RegisterSchoolTypes();

}  // namespace game
