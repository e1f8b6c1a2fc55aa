#pragma once

struct ImFont;

namespace eng::desktop {

/// Draws the stand-in SDKs over the game as Dear ImGui: a full-screen ad (its "Ad" tag, the made-up
/// product, the countdown, the time left to a reward, the close button), the consent form with accept and
/// decline, and the banners and square banners in their screen places.
struct SdkOverlayPanel {
    /// True while a full-screen form is up; the overlay host then draws and takes input even with F1 off.
    static bool Active();
    /// True while anything is to be drawn, banners included; banners never take input.
    static bool Visible();
    /// Inside an ImGui frame; `display` is the large font for the ads' text (null: the default font).
    static void Draw(ImFont* display);
};

}  // namespace eng::desktop
