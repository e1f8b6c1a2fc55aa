#pragma once

#include <SDL.h>

#include <optional>

#include "engine/input/KeyCode.h"

namespace eng::desktop {

/// The engine key for an SDL key; empty for keys the game has no code for.
std::optional<KeyCode> KeyFromSdl(SDL_Keycode key);

}  // namespace eng::desktop
