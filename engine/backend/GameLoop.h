#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/backend/Backend.h"

namespace eng {

class World;

/// Everything the game's command line can ask for.
struct GameOptions {
    bool headless = false;
    std::string dataDir;
    uint64_t seed = 1;
    int scene = 0;
    /// Stop after this many seconds of frames; negative runs until quit.
    float seconds = -1.f;
    /// Log every preference write that reached the file (the kill test checks them after a kill).
    bool logCommits = false;
    std::string script;
    /// A scenario given as text, run when no script file is named (tools that generate their script).
    std::string scriptText;
    bool logEvents = false;
    BackendOptions backend;
    int screenWidth = 1080;
    int screenHeight = 1920;
    /// Reachability override: -1 as detected, 0 offline, 1 online.
    int network = -1;
    /// Simulated system memory; 0 reads the machine's.
    int memoryMb = 0;
    std::string sdkConfig;
    std::vector<std::string> remoteValues;
};

/// Parses argv into `options`; false with `error` set for an unknown or malformed option.
/// `extra` receives options that modules handle (returned as name, value pairs).
bool ParseGameOptions(int argc, char** argv, GameOptions& options, std::string& error,
                      std::vector<std::pair<std::string, std::string>>* extra = nullptr);
std::string GameOptionsHelp();

/// Applies the platform and SDK options (screen, network, memory, SDK simulation, remote values) and
/// registers the platform's scenario commands (low-memory, focus on|off).
void ApplyPlatformOptions(const GameOptions& options);
void RegisterPlatformCommands();

/// Hooks a module can add to the loop (the app wires them).
struct GameLoopHooks {
    /// After the world exists, before the first scene loads.
    std::function<void(World&)> onWorldCreated;
    /// Every frame, before the world's frame runs.
    std::function<void(World&)> beforeFrame;
};

/// Runs the game until quit, the time limit or the end of a failing script. Returns the exit code:
/// 0 done, 1 a script expectation failed, 3 start-up failed.
int RunGame(const GameOptions& options, Backend& backend, const GameLoopHooks& hooks = {});

}  // namespace eng
