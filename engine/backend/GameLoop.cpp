/*
 * Reads the command line into options and runs a game from start to exit. RunGame prepares the
 * global services first (data folder, log, random numbers, time, layers, assets), applies the
 * platform options, loads a scenario script if there is one, and only then starts the front end
 * and creates the world. Each frame pumps events, steps the script, advances the world with
 * rendering inside it, and presents. Teardown goes the other way: the world is destroyed before
 * the front end, SDKs and Http shut down. The exit code is 0 for a normal end, 1 for a failed
 * script and 3 for a failed start.
 */
#include "engine/backend/GameLoop.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <memory>

#include "engine/backend/ScenarioScript.h"
#include "engine/backend/SimulatedInput.h"
#include "engine/core/Event.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Device.h"
#include "engine/platform/Http.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Reachability.h"
#include "engine/render/Screen.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/AssetPaths.h"
#include "engine/scene/SceneManager.h"
#include "engine/sdk/GameAnalyticsSdk.h"
#include "engine/sdk/Sdk.h"
#include "engine/sdk/SdkSimulation.h"
#include "engine/time/Time.h"

namespace eng {

namespace {
// True only when the whole text is a number: "12x" fails, though `out` may already hold 12. The
// floating-point branch also accepts "nan" and "inf", so callers that need a finite value must
// check for it.
template <class T>
bool ParseValue(const std::string& text, T& out) {
    if constexpr (std::is_floating_point_v<T>) {
        try {
            size_t used = 0;
            out = static_cast<T>(std::stod(text, &used));
            return used == text.size();
        } catch (...) {
            return false;
        }
    } else {
        auto r = std::from_chars(text.data(), text.data() + text.size(), out);
        return r.ec == std::errc() && r.ptr == text.data() + text.size();
    }
}

// Splits at the first lower-case x, so "540x960" gives 540 and 960, while "540x", "x960" and
// "0x960" fail.
bool ParseSize(const std::string& text, int& w, int& h) {
    auto x = text.find('x');
    return x != std::string::npos && ParseValue(text.substr(0, x), w) && ParseValue(text.substr(x + 1), h) &&
           w > 0 && h > 0;
}
}  // namespace

// Kept by hand: ParseGameOptions does not read this text, so a new option or default has to be
// entered in both.
std::string GameOptionsHelp() {
    return "Options:\n"
           "  --headless          run without a window (the default when there is no display)\n"
           "  --data-dir DIR      keep saved data in DIR (default $XDG_DATA_HOME/homeday, or GAME_DATA_DIR)\n"
           "  --seed N            seed the random numbers (default 1)\n"
           "  --scene INDEX       start in that build scene instead of 0\n"
           "  --seconds S         stop after S seconds of frames\n"
           "  --fps N             frame rate (headless: the fixed frame length is 1/N s; default 60)\n"
           "  --script FILE       run a scenario script\n"
           "  --log-events        log every event raise as 'event: Group.Entry payload'\n"
           "  --log-commits       log every preference write that reached the file\n"
           "  --window WxH        window size (default 540x960)\n"
           "  --screen WxH        headless screen size (default 1080x1920)\n"
           "  --offline, --online override the detected network reachability\n"
           "  --memory-mb N       simulate a device with N MB of memory\n"
           "  --sdk-config FILE   simulation settings of the SDK stand-ins\n"
           "  --remote KEY=VALUE  a remote-configuration value (repeatable)\n"
           "  --help              this text\n";
}

// Stops at the first bad option with `error` set; `o` keeps whatever was read before it.
bool ParseGameOptions(int argc, char** argv, GameOptions& o, std::string& error,
                      std::vector<std::pair<std::string, std::string>>* extra) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next word whatever it looks like, even another flag, and moves `i` on so the
        // loop does not read it again as an option.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--log-events") {
            o.logEvents = true;
        } else if (a == "--log-commits") {
            o.logCommits = true;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return false;
        } else if (a == "--seed") {
            // The comma expression sets the message and returns false. It also replaces the "needs
            // a value" text, so a missing and a malformed seed read the same.
            if (!value(v) || !ParseValue(v, o.seed)) return error = "--seed needs a whole number", false;
        } else if (a == "--scene") {
            // Only the sign is checked here; an index without a scene shows up when RunGame loads
            // it.
            if (!value(v) || !ParseValue(v, o.scene) || o.scene < 0)
                return error = "--scene needs a build index", false;
        } else if (a == "--seconds") {
            // nan and infinity compare false against the elapsed time, so they would never end the run.
            if (!value(v) || !ParseValue(v, o.seconds) || !std::isfinite(o.seconds) || o.seconds < 0)
                return error = "--seconds needs a number of seconds (finite, not negative)", false;
        } else if (a == "--fps") {
            if (!value(v) || !ParseValue(v, o.backend.fps) || o.backend.fps <= 0)
                return error = "--fps needs a positive whole number", false;
        } else if (a == "--script") {
            if (!value(o.script)) return false;
        } else if (a == "--window") {
            if (!value(v) || !ParseSize(v, o.backend.windowWidth, o.backend.windowHeight))
                return error = "--window needs WIDTHxHEIGHT", false;
        } else if (a == "--screen") {
            if (!value(v) || !ParseSize(v, o.screenWidth, o.screenHeight))
                return error = "--screen needs WIDTHxHEIGHT", false;
        } else if (a == "--offline") {
            o.network = 0;
        } else if (a == "--online") {
            o.network = 1;
        } else if (a == "--memory-mb") {
            if (!value(v) || !ParseValue(v, o.memoryMb) || o.memoryMb <= 0)
                return error = "--memory-mb needs a positive whole number", false;
        } else if (a == "--sdk-config") {
            if (!value(o.sdkConfig)) return false;
            // With an error code the check does not throw; a path that cannot be examined counts
            // as not a file.
            std::error_code ec;
            if (!std::filesystem::is_regular_file(o.sdkConfig, ec))
                return error = "--sdk-config " + o.sdkConfig + ": not a file", false;
        } else if (a == "--remote") {
            // Finding '=' first guarantees that `v` is not empty when front() is called. "KEY="
            // passes, with an empty value.
            if (!value(v) || v.find('=') == std::string::npos || v.front() == '=')
                return error = "--remote needs KEY=VALUE", false;
            o.remoteValues.push_back(v);
        } else if (extra && a.rfind("--", 0) == 0) {
            // Modules' options: a flag, or a flag with a value when the next word is not a flag.
            std::string val;
            // Only two dashes mark a flag, so "--level -5" gives the value "-5", while "--level
            // --fast" leaves it empty.
            if (i + 1 < argc && std::string(argv[i + 1]).rfind("--", 0) != 0) val = argv[++i];
            extra->emplace_back(a, val);
        } else {
            // Words without leading dashes end up here even when `extra` is given.
            error = "unknown option " + a;
            return false;
        }
    }
    return true;
}

// Settings left at their unset values are skipped, so network detection and the real memory size
// stay in force unless an option replaced them.
void ApplyPlatformOptions(const GameOptions& options) {
    Screen::SetResolution(options.screenWidth, options.screenHeight);
    if (options.network == 0) Reachability::SetOverride(NetworkReachability::NotReachable);
    if (options.network == 1) Reachability::SetOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
    if (options.memoryMb > 0) Device::SetSimulatedMemoryMB(options.memoryMb);
    if (!options.sdkConfig.empty()) sdk::SdkSimulation::SetConfigFile(options.sdkConfig);
    PreferenceStore::logCommits = options.logCommits;
    for (auto& r : options.remoteValues)
        sdk::GameAnalyticsSdk::AddRemoteOverride(r);
    RegisterPlatformCommands();
    SimulatedInput::RegisterScenarioCommands();
}

void RegisterPlatformCommands() {
    ScenarioScript::RegisterCommand("low-memory",
                                    [](World&, const ScenarioScript::Command&, int, std::string&) {
                                        Device::RaiseLowMemory();
                                        return true;
                                    });
    ScenarioScript::RegisterCommand("focus",
                                    [](World&, const ScenarioScript::Command& c, int, std::string& error) {
                                        if (c.args.size() != 1 || (c.args[0] != "on" && c.args[0] != "off")) {
                                            // A wrong argument is reported through `error` alone;
                                            // the handler returns true either way and leaves the
                                            // focus as it was.
                                            error = "expected on or off";
                                            return true;
                                        }
                                        Device::SetFocus(c.args[0] == "on");
                                        return true;
                                    });
}

int RunGame(const GameOptions& options, Backend& backend, const GameLoopHooks& hooks) {
    // Headless there is nothing to capture; a window front end replaces this when it starts.
    Backend* active = &backend;
    // The handler keeps a bare pointer, so `backend` has to live for as long as the command can be
    // run.
    ScenarioScript::RegisterCommand(
        "screenshot", [active](World&, const ScenarioScript::Command& c, int, std::string& e) {
            if (c.args.size() != 1) {
                e = "expected FILE";
            } else if (!active->Screenshot(c.args[0])) {
                Log::Warning("screenshot {}: nothing is drawn in a headless run", c.args[0]);
            }
            return true;
        });
    // Must come first, because the log file below is placed in this folder.
    if (!DataFolder::Init(options.dataDir)) return 3;
    Log::SetFile(DataFolder::File("game.log").string());
    // Seeded before the world exists, so scene loading already draws from the chosen sequence.
    Random::InitState(options.seed);
    Time::Reset();
    EventBase::SetLogRaises(options.logEvents);
    for (auto& e : Layers::Load(Assets::Path("layers.json").string()))
        Log::Error("{}", e);
    AssetDatabase::Install();
    ApplyPlatformOptions(options);

    std::unique_ptr<ScenarioScript> script;
    int sink = 0;
    // A script file takes precedence over script text when both are given.
    if (!options.script.empty() || !options.scriptText.empty()) {
        script = std::make_unique<ScenarioScript>();
        std::string error;
        const bool loaded = options.script.empty() ? script->LoadText(options.scriptText, "script", error)
                                                   : script->Load(options.script, error);
        if (!loaded) {
            Log::Error("{}", error);
            return 3;
        }
        ScenarioScript* s = script.get();
        // The sink holds a bare pointer to the script, so each way out after this point removes it
        // before `script` is destroyed. A `sink` of 0 means none was added.
        sink = Log::AddSink([s](LogLevel, const std::string& line) { s->OnLogLine(line); });
    }
    if (!backend.Init(options.backend)) {
        Log::Error("The front end could not start");
        // A front end whose Init failed gets no Shutdown call from here.
        if (sink) Log::RemoveSink(sink);
        return 3;
    }

    int code = 0;
    {
        // This block ends the world's life before the shutdown calls below, so its destructors
        // still find the front end, the SDKs and Http in place.
        World world;
        // Runs before the scene loads, so a hook can prepare the world for the scene's first
        // objects.
        if (hooks.onWorldCreated) hooks.onWorldCreated(world);
        if (!world.System<SceneSystem>().LoadNow(options.scene)) {
            // No frame runs and no quit message is sent, but the shutdown below still happens.
            code = 3;
        } else {
            // A double, because many small frame lengths are added up.
            double elapsed = 0.0;
            while (backend.PumpEvents(world)) {
                float dt = backend.FrameSeconds();
                if (script && script->status() == ScenarioScript::Status::Running) {
                    // Stepped before the world's frame, so what a command changes is seen in that
                    // same frame.
                    auto status = script->Step(world, dt);
                    if (status == ScenarioScript::Status::Failed) {
                        Log::Error("script failed: {}", script->failure());
                        code = 1;
                        // Leaves the loop without running this frame; the world is still told
                        // about the quit below.
                        break;
                    }
                    // A script that runs out of lines is over, as if it ended with quit.
                    if (status == ScenarioScript::Status::Quit || status == ScenarioScript::Status::Done)
                        break;
                }
                if (hooks.beforeFrame) hooks.beforeFrame(world);
                // Drawing is passed in as a callback because it has to happen partway through the
                // frame, before the world finishes it.
                world.Frame(dt, backend.Now(), [&] { backend.Render(world); });
                backend.EndFrame();
                elapsed += dt;
                // Tested after the frame, so a limit of 0 still runs one; a negative limit means
                // none. The small margin absorbs rounding: fifty float steps of 0.02 add up to
                // about 0.99999998, and without it a one-second run would take a 51st frame.
                if (options.seconds >= 0.f && elapsed + 1e-6 >= options.seconds) break;
            }
            world.SendApplicationQuit();
        }
    }
    backend.Shutdown();
    // The SDKs close while Http is still up.
    sdk::ShutdownSdks();
    Http::Shutdown();
    // Removed after the shutdowns, so the script's listener still gets their log lines but not the
    // exit line.
    if (sink) Log::RemoveSink(sink);
    Log::Info("exit: {}", code);
    return code;
}

}  // namespace eng
