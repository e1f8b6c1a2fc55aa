#pragma once

#include <string>

#include "engine/core/Math.h"

namespace eng {

/// Device orientation; numbers as the platform reports them.
enum class ScreenOrientation : int {
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    AutoRotation = 5
};

/// The screen the game draws to. Headless it is a 1080 x 1920 portrait phone; the app sets it from
/// `--screen WxH` and the desktop front end from its window.
class Screen {
public:
    static int width() { return s_width; }
    static int height() { return s_height; }
    static float dpi() { return s_dpi; }
    static void SetDpi(float dpi) { s_dpi = dpi; }
    /// The area not covered by notches or rounded corners, in pixels, origin bottom-left.
    static Rect safeArea() { return s_safeArea; }
    /// Clipped to the screen, since a safe area outside it would place UI off screen.
    static void SetSafeArea(Rect area);
    static ScreenOrientation orientation() { return s_orientation; }
    static void SetOrientation(ScreenOrientation o) { s_orientation = o; }
    /// Sets the size; the safe area becomes the whole screen and the orientation follows the aspect.
    /// Sizes below one pixel are refused (kept as they were) with an error.
    static void SetResolution(int width, int height);
    /// Parses "WxH" (as given to --screen); false for anything else.
    static bool SetResolutionFromString(const std::string& text);
    /// Back to the headless default.
    static void Reset();

private:
    static inline int s_width = 1080;
    static inline int s_height = 1920;
    static inline float s_dpi = 420.f;
    static inline Rect s_safeArea{0.f, 0.f, 1080.f, 1920.f};
    static inline ScreenOrientation s_orientation = ScreenOrientation::Portrait;
};

}  // namespace eng
