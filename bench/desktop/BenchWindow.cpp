/*
 * Checks for a display before it creates a backend, so a machine without one gives a skip that
 * carries the reason instead of a failed Init.
 */
#include "bench/desktop/BenchWindow.h"

#include <string>

#include "engine/backend/desktop/DesktopBackend.h"

namespace bench {

std::unique_ptr<eng::Backend> OpenHiddenWindow(benchmark::State& state, int width, int height) {
    std::string why;
    if (!eng::DesktopDisplayAvailable(&why)) {
        state.SkipWithError(("no display: " + why).c_str());
        return nullptr;
    }
    eng::DesktopOptions options;
    options.hidden = true;
    auto backend = eng::CreateDesktopBackend(options);
    eng::BackendOptions b;
    b.windowWidth = width;
    b.windowHeight = height;
    b.fps = 100000;  // measure the frame, not the pacing
    // The local pointer still owns the backend, so returning null here destroys it.
    if (!backend->Init(b)) {
        state.SkipWithError("the window could not open");
        return nullptr;
    }
    return backend;
}

}  // namespace bench
