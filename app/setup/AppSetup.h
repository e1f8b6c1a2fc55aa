#pragma once

#include <memory>

namespace eng {
class LoopbackFileServer;
}

namespace app {

/// Registers every engine and game type the loaders can name. Idempotent.
void RegisterAllTypes();
/// Registers the game's own scenario commands (teleport, ...).
void RegisterScenarioCommands();
/// Serves assets/campaigns on 127.0.0.1 and points the house-ad campaign endpoint at it, so a run gets
/// its house ads without any traffic leaving the machine. Null when the server cannot start.
std::unique_ptr<eng::LoopbackFileServer> StartLocalCampaignServer();

}  // namespace app
