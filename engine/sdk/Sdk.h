#pragma once

namespace eng::sdk {

/// Stops every stand-in's thread and forgets their state and overlays (tests, quit).
void ShutdownSdks();

}  // namespace eng::sdk
