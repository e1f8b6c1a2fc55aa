/*
 * Checks SDL key codes against the engine keys they must become, and that an unmapped key gives an
 * empty result. Escape and the back key share one engine key, so the mapping can't be reversed.
 */
#include <gtest/gtest.h>

#include "engine/backend/desktop/KeyMapping.h"

namespace eng::desktop {
namespace {

TEST(KeyMapping, MapsTheKeysTheGameReads) {
    // Ranges are sampled at their ends, such as 0 and 9, where a wrong offset would show.
    const std::pair<SDL_Keycode, KeyCode> cases[] = {
        {SDLK_w, KeyCode::W},
        {SDLK_a, KeyCode::A},
        {SDLK_z, KeyCode::Z},
        {SDLK_0, KeyCode::Alpha0},
        {SDLK_9, KeyCode::Alpha9},
        {SDLK_ESCAPE, KeyCode::Escape},
        {SDLK_AC_BACK, KeyCode::Escape},
        {SDLK_UP, KeyCode::UpArrow},
        {SDLK_LEFT, KeyCode::LeftArrow},
        {SDLK_F1, KeyCode::F1},
        {SDLK_F12, KeyCode::F12},
        {SDLK_LCTRL, KeyCode::LeftControl},
        {SDLK_SPACE, KeyCode::Space},
        {SDLK_RETURN, KeyCode::Return},
    };
    for (auto [sdl, key] : cases)
        EXPECT_EQ(KeyFromSdl(sdl), key) << SDL_GetKeyName(sdl);
    EXPECT_FALSE(KeyFromSdl(SDLK_PRINTSCREEN));
}

}  // namespace
}  // namespace eng::desktop
