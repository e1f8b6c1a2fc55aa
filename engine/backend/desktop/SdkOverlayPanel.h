#pragma once

namespace eng::desktop {

/// Draws the stand-in SDKs' full-screen forms (an ad with its countdown and close button, the consent
/// form with accept and decline) as Dear ImGui windows over the game.
struct SdkOverlayPanel {
    /// True while either form is up; the overlay host then draws and takes input even with F1 off.
    static bool Active();
    /// Inside an ImGui frame.
    static void Draw();
};

}  // namespace eng::desktop
