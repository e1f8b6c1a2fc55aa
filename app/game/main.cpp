#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/setup/AppSetup.h"
#include "engine/backend/GameLoop.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Log.h"

namespace {

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--help") {
            std::fputs(eng::GameOptionsHelp().c_str(), stdout);
            return 0;
        }
    eng::GameOptions options;
    std::string error;
    if (!eng::ParseGameOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "homeday: %s\n%s", error.c_str(), eng::GameOptionsHelp().c_str());
        return 2;
    }
    app::RegisterAllTypes();

    std::unique_ptr<eng::Backend> backend;
    if (!options.headless && !HasDisplay()) {
        eng::Log::Info("No display found; running headless");
        options.headless = true;
    }
    if (!options.headless) eng::Log::Info("The window front end is not built yet; running headless");
    backend = std::make_unique<eng::HeadlessBackend>();
    // Without a script or a time limit a headless run plays half a minute and stops.
    if (options.script.empty() && options.seconds < 0.f) options.seconds = 30.f;
    return eng::RunGame(options, *backend);
}
