#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/backend/Backend.h"

namespace eng {

/// What the desktop front end takes beyond the common options.
struct DesktopOptions {
    /// `--screenshot FILE`: write the screen as PNG after `frames` frames.
    std::string screenshotPath;
    /// `--frames N`: stop after N frames (0: run until quit).
    int frames = 0;
    std::string title = "homeday";
    /// Keep the window off screen (tests and benchmarks); drawing is unchanged.
    bool hidden = false;
};

/// Takes `--screenshot FILE` and `--frames N` out of the options the game loop passed on; the rest stay
/// in `extra`. False with `error` set for a malformed value.
bool ParseDesktopOptions(std::vector<std::pair<std::string, std::string>>& extra, DesktopOptions& options,
                         std::string& error);

/// The SDL2 + OpenGL 3.3 window. Starting it registers the scenario command `screenshot FILE`.
std::unique_ptr<Backend> CreateDesktopBackend(const DesktopOptions& options);

/// Whether a window with an OpenGL 3.3 core context can be opened here; `reason` says why not.
bool DesktopDisplayAvailable(std::string* reason = nullptr);

}  // namespace eng
