/*
 * Changes the static screen state. SetResolution also resets the safe area and orientation, and
 * both text parsing and Reset go through it, so a custom safe area or orientation has to be set
 * after the size.
 */
#include "engine/render/Screen.h"

#include <cstdio>
#include <string>

#include "engine/core/Log.h"

namespace eng {

void Screen::SetSafeArea(Rect area) {
    float x0 = Mathf::Clamp(area.x, 0.f, static_cast<float>(s_width));
    float y0 = Mathf::Clamp(area.y, 0.f, static_cast<float>(s_height));
    // Clamping the far edges from x0 and y0 upwards keeps the size from going negative: on a 1080
    // wide screen, x 1200 with width 50 gives x0 = x1 = 1080 and width 0.
    float x1 = Mathf::Clamp(area.xMax(), x0, static_cast<float>(s_width));
    float y1 = Mathf::Clamp(area.yMax(), y0, static_cast<float>(s_height));
    s_safeArea = {x0, y0, x1 - x0, y1 - y0};
}

void Screen::SetResolution(int width, int height) {
    if (width < 1 || height < 1) {
        Log::Error("Screen: refusing resolution {}x{}", width, height);
        return;
    }
    s_width = width;
    s_height = height;
    s_safeArea = {0.f, 0.f, static_cast<float>(width), static_cast<float>(height)};
    // A square screen counts as portrait.
    s_orientation = width > height ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
}

bool Screen::SetResolutionFromString(const std::string& text) {
    int w = 0, h = 0;
    char x = 0, extra = 0;
    // Exactly three items must be read: "800x600" gives 3, "800" gives 1 and "800x600p" gives 4
    // because extra catches the trailing character.
    if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || (x != 'x' && x != 'X') || w < 1 ||
        h < 1 || w > 16384 || h > 16384) {
        Log::Error("Screen: \"{}\" is not a size like 1080x1920", text);
        return false;
    }
    SetResolution(w, h);
    return true;
}

void Screen::Reset() {
    s_dpi = 420.f;
    SetResolution(1080, 1920);
}

}  // namespace eng
