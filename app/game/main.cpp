#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/setup/AppSetup.h"
#include "engine/backend/GameLoop.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Log.h"
#include "engine/platform/LoopbackFileServer.h"
#ifdef HOMEDAY_HAS_DESKTOP
#include "app/game/GamePanelsOverlay.h"
#include "engine/backend/desktop/DesktopBackend.h"
#endif

namespace {

// SDL can open an off-screen context with no display at all; only a real display means a window.
bool DisplayNamed(std::string& why) {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    if ((x && *x) || (w && *w)) return true;
    why = "neither DISPLAY nor WAYLAND_DISPLAY is set";
    return false;
}

std::string Help() {
    std::string help = eng::GameOptionsHelp();
    help +=
        "  --autoplay N|all    play N days (all: every day of the campaign) to their end through the\n"
        "                      player's input, then quit\n";
#ifdef HOMEDAY_HAS_DESKTOP
    help +=
        "  --screenshot FILE   (window) write the screen as PNG after --frames N frames, then quit\n"
        "  --frames N          (window) frames to render before the screenshot or quitting\n";
#endif
    return help;
}

// Takes --autoplay N|all out of the modules' options into a generated script; false with `error` when
// N is neither "all" nor a positive whole number, or a script is named as well.
bool TakeAutoplay(std::vector<std::pair<std::string, std::string>>& extra, eng::GameOptions& options,
                  std::string& error) {
    for (auto it = extra.begin(); it != extra.end(); ++it) {
        if (it->first != "--autoplay") continue;
        if (!options.script.empty()) return error = "--autoplay and --script cannot go together", false;
        // The number of days is the campaign's, known once its data has loaded.
        const bool all = it->second == "all";
        int days = 0;
        size_t used = 0;
        try {
            if (!all) days = std::stoi(it->second, &used);
        } catch (const std::exception&) {
            used = 0;
        }
        if (!all && (used == 0 || used != it->second.size() || days < 1))
            return error = "--autoplay needs a number of days, 1 or more, or all", false;
        extra.erase(it);
        // One process goes on from day to day, so each day starts from the state the last one saved.
        if (all) options.scriptText += "walkthrough-campaign\n";
        for (int d = 0; d < days; ++d)
            options.scriptText += "walkthrough-day\n";
        options.scriptText += "quit\n";
        return true;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--help") {
            std::fputs(Help().c_str(), stdout);
            return 0;
        }
    eng::GameOptions options;
    std::string error;
    std::vector<std::pair<std::string, std::string>> extra;
    if (!eng::ParseGameOptions(argc, argv, options, error, &extra)) {
        std::fprintf(stderr, "homeday: %s\n%s", error.c_str(), Help().c_str());
        return 2;
    }
    if (!TakeAutoplay(extra, options, error)) {
        std::fprintf(stderr, "homeday: %s\n%s", error.c_str(), Help().c_str());
        return 2;
    }
    std::unique_ptr<eng::Backend> backend;
#ifdef HOMEDAY_HAS_DESKTOP
    eng::DesktopOptions desktop;
    if (!eng::ParseDesktopOptions(extra, desktop, error)) {
        std::fprintf(stderr, "homeday: %s\n%s", error.c_str(), Help().c_str());
        return 2;
    }
#endif
    if (!extra.empty()) {
        std::fprintf(stderr, "homeday: unknown option %s\n%s", extra.front().first.c_str(), Help().c_str());
        return 2;
    }
    app::RegisterAllTypes();
    app::RegisterScenarioCommands();
    auto campaignServer = app::StartLocalCampaignServer();

#ifdef HOMEDAY_HAS_DESKTOP
    std::string why;
    if (!options.headless && DisplayNamed(why) && eng::DesktopDisplayAvailable(&why)) {
        backend = eng::CreateDesktopBackend(desktop);
        app::AddGamePanelsOverlay();
    } else if (!options.headless) {
        eng::Log::Info("No display ({}); running headless", why);
        options.headless = true;
    }
#else
    if (!options.headless) {
        eng::Log::Info("This build has no window front end; running headless");
        options.headless = true;
    }
#endif
    if (!backend) {
        backend = std::make_unique<eng::HeadlessBackend>();
        // Without a script or a time limit a headless run plays half a minute and stops.
        if (options.script.empty() && options.scriptText.empty() && options.seconds < 0.f)
            options.seconds = 30.f;
    }
    return eng::RunGame(options, *backend);
}
