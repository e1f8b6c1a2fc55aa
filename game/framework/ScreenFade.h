#pragma once

namespace eng {
class Image;
}

namespace game {

/// Full-screen fades on an image, in unscaled time so they run while game time is stopped. The
/// image is shown for the fade and hidden when it ends.
struct ScreenFade {
    /// How long the screen stays covered between fading out and fading in.
    static constexpr float kHoldSeconds = 0.2f;

    /// Alpha 0 to 1 over half of `seconds`, a hold, then 1 to 0 over the other half.
    static void OutAndIn(eng::Image& image, float seconds);
    /// From the image's current alpha to 0, as a scene opens.
    static void In(eng::Image& image, float seconds);
    /// Stops any fade on the image where it stands.
    static void Stop(eng::Image& image);
};

}  // namespace game
