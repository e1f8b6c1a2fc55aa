/*
 * Draws the SDK's simulated ads and consent form with Dear ImGui, rebuilt each frame from state
 * read out of the sdk overlay classes. Draw paints the placed ads into the background draw list,
 * then at most one full-screen window, where an ad takes precedence over the consent form. Presses
 * go straight back to the sdk classes as Close, Click, Accept or Decline, so nothing is stored
 * here between frames. Layout is in points multiplied by PointScale. Draw needs a current ImGui
 * frame.
 */
#include "engine/backend/desktop/SdkOverlayPanel.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/backend/desktop/AdArtwork.h"
#include "engine/sdk/AdOverlay.h"
#include "engine/sdk/ConsentForm.h"
#include "engine/sdk/PlacedAd.h"

namespace eng::desktop {

namespace {

constexpr ImU32 kWhite = IM_COL32(255, 255, 255, 255);
constexpr ImU32 kShade = IM_COL32(0, 0, 0, 140);
constexpr ImGuiWindowFlags kFullScreen = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                         ImGuiWindowFlags_NoSavedSettings |
                                         ImGuiWindowFlags_NoBringToFrontOnFocus;

// Ads are laid out in phone points, so they keep their proportions on any window.
float PointScale(ImVec2 size) {
    // The tighter axis decides, so a 360 by 640 point layout fits both ways: 1280x720 gives
    // min(3.56, 1.125) = 1.125. The clamp keeps tiny windows at half size and huge ones at four
    // times.
    return std::clamp(std::min(size.x / 360.f, size.y / 640.f), 0.5f, 4.f);
}

// Returns what Begin returned. The caller must call ImGui::End() whatever the result, so both
// callers keep End outside their if.
bool BeginFullScreen(const char* id, ImVec4 background) {
    const ImGuiViewport* view = ImGui::GetMainViewport();
    ImGui::SetNextWindowPos(view->Pos);
    ImGui::SetNextWindowSize(view->Size);
    ImGui::PushStyleColor(ImGuiCol_WindowBg, background);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.f);
    bool open = ImGui::Begin(id, nullptr, kFullScreen);
    // Begin has already read the colour and border size, so they are popped here and don't leak
    // into child items or later windows.
    ImGui::PopStyleVar();
    ImGui::PopStyleColor();
    return open;
}

// An invisible button over `lo`..`hi`; true when pressed.
bool HitArea(const char* id, ImVec2 lo, ImVec2 hi) {
    ImGui::SetCursorScreenPos(lo);
    // ImGui asserts on a zero-sized invisible button, so each side is at least one pixel.
    return ImGui::InvisibleButton(id, {std::max(hi.x - lo.x, 1.f), std::max(hi.y - lo.y, 1.f)});
}

// `fraction` is the share of time left, not the share elapsed.
void DrawCountdown(ImDrawList& d, ImFont* font, ImVec2 centre, float radius, float fraction, int seconds) {
    d.AddCircleFilled(centre, radius, kShade);
    // The ring empties as the ad runs.
    constexpr float kPi = 3.14159265f, kTop = -kPi / 2.f;
    // Angles grow clockwise from the top because y points down. A fraction of 0.25 ends the arc at
    // angle 0, the three o'clock point, and a fraction of 0 leaves no ring.
    d.PathArcTo(centre, radius * 0.86f, kTop, kTop + 2.f * kPi * std::clamp(fraction, 0.f, 1.f), 32);
    d.PathStroke(kWhite, 0, radius * 0.14f);
    char text[16];
    std::snprintf(text, sizeof text, "%d", seconds);
    DrawCentredText(d, font, radius, centre.x, centre.y - radius * 0.55f, kWhite, text);
}

bool DrawCloseButton(ImDrawList& d, ImVec2 centre, float radius) {
    d.AddCircleFilled(centre, radius, kShade);
    float a = radius * 0.42f;
    d.AddLine({centre.x - a, centre.y - a}, {centre.x + a, centre.y + a}, kWhite, radius * 0.16f);
    d.AddLine({centre.x - a, centre.y + a}, {centre.x + a, centre.y - a}, kWhite, radius * 0.16f);
    // The hit area is the disc's bounding square, so presses just outside the circle near its
    // corners count too. The id is scoped to the current window, which therefore can hold one such
    // button.
    return HitArea("##close", {centre.x - radius, centre.y - radius}, {centre.x + radius, centre.y + radius});
}

void DrawRewardBar(ImDrawList& d, ImFont* font, ImVec2 origin, float width, float s) {
    using sdk::AdOverlay;
    // A pill 220 points wide, centred under the top edge: at width 360 and scale 1 it runs from x
    // 70 to 290.
    ImVec2 lo{origin.x + (width - 220.f * s) / 2.f, origin.y + 52.f * s},
        hi{lo.x + 220.f * s, lo.y + 44.f * s};
    d.AddRectFilled(lo, hi, kShade, 22.f * s);
    char text[48];
    if (AdOverlay::rewardPaid())
        std::snprintf(text, sizeof text, "Reward earned!");
    else
        std::snprintf(text, sizeof text, "Reward in %d s",
                      static_cast<int>(std::ceil(AdOverlay::secondsLeft())));
    DrawCentredText(d, font, 17.f * s, (lo.x + hi.x) / 2.f, lo.y + 5.f * s, kWhite, text);
    // Keeps the division below finite when the ad's length is zero.
    float length = std::max(AdOverlay::length(), 1e-3f);
    // A paid reward fills the bar whatever time remains. Before that, 7.5 s left of 30 s gives
    // 0.75, which fills 138 of the track's 184 points.
    float done = AdOverlay::rewardPaid() ? 1.f : 1.f - AdOverlay::secondsLeft() / length;
    ImVec2 barLo{lo.x + 18.f * s, hi.y - 13.f * s}, barHi{hi.x - 18.f * s, hi.y - 8.f * s};
    d.AddRectFilled(barLo, barHi, IM_COL32(255, 255, 255, 70), 3.f * s);
    d.AddRectFilled(barLo, {barLo.x + (barHi.x - barLo.x) * std::clamp(done, 0.f, 1.f), barHi.y},
                    IM_COL32(255, 204, 0, 255), 3.f * s);
}

void DrawAd(ImFont* font) {
    using sdk::AdOverlay;
    const AdProduct& product = ProductFor(AdOverlay::adUnitId(), static_cast<int>(AdOverlay::format()));
    if (BeginFullScreen("##ad", ImVec4(0.f, 0.f, 0.f, 1.f))) {
        ImDrawList& d = *ImGui::GetWindowDrawList();
        ImVec2 o = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
        float s = PointScale(size), cx = o.x + size.x / 2.f;
        // Corner colours go clockwise from the upper left, so repeating each one in pairs makes a
        // vertical gradient.
        d.AddRectFilledMultiColor(o, {o.x + size.x, o.y + size.y}, product.top, product.top, product.bottom,
                                  product.bottom);
        DrawAdTag(d, font, {o.x + 12.f * s, o.y + 12.f * s}, s);

        float radius = 17.f * s;
        ImVec2 corner{o.x + size.x - 14.f * s - radius, o.y + 14.f * s + radius};
        // A rewarded ad may be closed at any time and then pays nothing; the countdown sits beside it.
        if (DrawCloseButton(d, corner, radius)) AdOverlay::Close();
        // Drawing carries on after a close press, so the calls from here on read AdOverlay's state
        // as Close left it.
        float length = std::max(AdOverlay::length(), 1e-3f);
        // Centres 2.4 radii apart leave a gap of 0.4 radius between the two discs. Rounding the
        // seconds up keeps the number at 1 until the time has run out.
        DrawCountdown(d, font, {corner.x - 2.4f * radius, corner.y}, radius,
                      AdOverlay::secondsLeft() / length,
                      static_cast<int>(std::ceil(AdOverlay::secondsLeft())));
        if (AdOverlay::rewarded()) DrawRewardBar(d, font, o, size.x, s);

        // Bounded by both axes so the picture leaves room for the text below: 360x640 gives
        // min(223.2, 217.6) = 217.6.
        float art = std::min(size.x * 0.62f, size.y * 0.34f);
        DrawProductPicture(d, font, product, {cx, o.y + size.y * 0.4f}, art);
        DrawCentredText(d, font, 34.f * s, cx, o.y + size.y * 0.6f, product.text, product.name);
        DrawCentredText(d, font, 18.f * s, cx, o.y + size.y * 0.6f + 44.f * s, product.text, product.tagline);

        ImVec2 lo{cx - 115.f * s, o.y + size.y * 0.77f}, hi{cx + 115.f * s, lo.y + 54.f * s};
        // The shadow goes first, four points lower, because later shapes in a draw list cover
        // earlier ones.
        d.AddRectFilled({lo.x, lo.y + 4.f * s}, {hi.x, hi.y + 4.f * s}, IM_COL32(0, 0, 0, 60), 27.f * s);
        d.AddRectFilled(lo, hi, product.accent, 27.f * s);
        DrawCentredText(d, font, 21.f * s, cx, lo.y + 14.f * s, kWhite, product.callToAction);
        if (HitArea("##visit", lo, hi)) AdOverlay::Click();

        const char* footer = AdOverlay::personalised() ? "" : "Non-personalised ad  ";
        char line[160];
        // snprintf cuts a long ad unit id to fit the buffer. The id is passed as an argument, so a
        // percent sign in it is printed as it is.
        std::snprintf(line, sizeof line, "%s%s", footer, AdOverlay::adUnitId().c_str());
        DrawCentredText(d, font, 11.f * s, cx, o.y + size.y - 24.f * s, product.text, line);
    }
    ImGui::End();
}

void DrawConsent() {
    using sdk::ConsentFormOverlay;
    if (BeginFullScreen("##consent", ImVec4(0.1f, 0.1f, 0.12f, 0.94f))) {
        ImGui::SetWindowFontScale(1.5f);
        ImGui::Text(ConsentFormOverlay::kind() == sdk::ConsentFormKind::Consent ? "Your privacy"
                                                                                : "Privacy options");
        // The window's font scale applies to everything that follows, so the heading's size is
        // undone before the body text and buttons.
        ImGui::SetWindowFontScale(1.f);
        ImGui::TextWrapped(
            "This game and its partners would like to use data from your device to show "
            "personalised ads and measure how the game is used.");
        if (ImGui::Button("Accept")) ConsentFormOverlay::Accept();
        ImGui::SameLine();
        if (ImGui::Button("Decline")) ConsentFormOverlay::Decline();
    }
    ImGui::End();
}

// Top-left corner of a `size` box at `position` on a `screen` sized view.
ImVec2 PlaceBox(sdk::AdPosition position, ImVec2 size, ImVec2 screen) {
    using P = sdk::AdPosition;
    // Offsets are relative to the view, and the caller adds its origin. A 320x50 box on a 360x640
    // view gets centre 20 and bottom 590.
    float left = 0.f, centre = (screen.x - size.x) / 2.f, right = screen.x - size.x;
    float top = 0.f, middle = (screen.y - size.y) / 2.f, bottom = screen.y - size.y;
    switch (position) {
        case P::Top:
            return {centre, top};
        case P::Bottom:
            return {centre, bottom};
        case P::TopLeft:
            return {left, top};
        case P::TopRight:
            return {right, top};
        case P::BottomLeft:
            return {left, bottom};
        case P::BottomRight:
            return {right, bottom};
        case P::Center:
            return {centre, middle};
    }
    // Reached only for a value outside the named positions, which is treated like Bottom.
    return {centre, bottom};
}

void DrawPlacedAd(ImDrawList& d, ImFont* font, const sdk::PlacedAd& ad, ImVec2 origin, ImVec2 screen) {
    float s = PointScale(screen);
    ImVec2 points{320.f, 100.f};  // a native template's box
    // Only banners carry their own size; other placed ads keep the template box above.
    if (auto* banner = dynamic_cast<const sdk::BannerView*>(&ad))
        points = {static_cast<float>(banner->size().width), static_cast<float>(banner->size().height)};
    // Width is capped to the screen but height is not: a 728x90 banner on a 360x640 view becomes
    // 360x90.
    ImVec2 size{std::min(points.x * s, screen.x), points.y * s};
    ImVec2 at = PlaceBox(ad.position(), size, screen);
    ImVec2 lo{origin.x + at.x, origin.y + at.y}, hi{lo.x + size.x, lo.y + size.y};
    const AdProduct& product = ProductFor(ad.adUnitId(), static_cast<int>(ad.format()));
    d.AddRectFilledMultiColor(lo, hi, product.top, product.top, product.bottom, product.bottom);
    d.AddRect(lo, hi, IM_COL32(255, 255, 255, 160), 0.f, 0, std::max(1.f, s));
    DrawAdTag(d, font, {lo.x + 3.f * s, lo.y + 3.f * s}, s * 0.8f);

    // Chosen by proportion after the cap: 300x250 is square since 250 exceeds 200, while 320x100
    // is a strip since 100 is below 213.
    bool square = size.y > 2.f * size.x / 3.f;
    if (square) {
        // The square banner: picture above, name and button below.
        float art = std::min(size.x, size.y) * 0.45f;
        float cx = (lo.x + hi.x) / 2.f;
        DrawProductPicture(d, font, product, {cx, lo.y + size.y * 0.34f}, art);
        DrawCentredText(d, font, 20.f * s, cx, lo.y + size.y * 0.62f, product.text, product.name);
        ImVec2 blo{cx - 70.f * s, hi.y - 48.f * s}, bhi{cx + 70.f * s, hi.y - 14.f * s};
        d.AddRectFilled(blo, bhi, product.accent, 17.f * s);
        DrawCentredText(d, font, 14.f * s, cx, blo.y + 9.f * s, kWhite, product.callToAction);
        return;
    }
    // A strip: picture at the left, name and tagline, the button at the right.
    float art = size.y * 0.8f;
    // For a 320x50 strip at scale 1 the art is 40, its centre lies 50 from the left edge and the
    // text starts at 80.
    DrawProductPicture(d, font, product, {lo.x + 8.f * s + art / 2.f + 22.f * s, (lo.y + hi.y) / 2.f}, art);
    // The text size follows the strip's height, 16 for a height of 50, and stops growing at 18
    // points.
    float text = lo.x + art + 40.f * s, line = std::min(size.y * 0.32f, 18.f * s);
    d.AddText(font, line, {text, lo.y + size.y * 0.5f - line * 1.1f}, product.text, product.name);
    d.AddText(font, line * 0.72f, {text, lo.y + size.y * 0.5f + line * 0.05f}, product.text, product.tagline);
    ImVec2 blo{hi.x - 70.f * s, lo.y + size.y * 0.5f - 13.f * s},
        bhi{hi.x - 10.f * s, lo.y + size.y * 0.5f + 13.f * s};
    // Painted after the text, which isn't clipped, so the button stays on top of a tagline long
    // enough to reach it.
    d.AddRectFilled(blo, bhi, product.accent, 13.f * s);
    DrawCentredText(d, font, 12.f * s, (blo.x + bhi.x) / 2.f, blo.y + 6.f * s, kWhite, "Open");
}

void DrawPlacedAds(ImFont* font) {
    auto showing = sdk::PlacedAd::Showing();
    if (showing.empty()) return;
    const ImGuiViewport* view = ImGui::GetMainViewport();
    // Behind every window, so a full-screen ad or the debug panels cover them.
    ImDrawList& d = *ImGui::GetBackgroundDrawList();
    // Ads are painted in list order, so where two overlap the later one covers the earlier.
    for (const auto& ad : showing)
        DrawPlacedAd(d, font, *ad, view->Pos, view->Size);
}

}  // namespace

// True only for the full-screen overlays; placed ads count in Visible but not here.
bool SdkOverlayPanel::Active() {
    return sdk::AdOverlay::showing() || sdk::ConsentFormOverlay::showing();
}

bool SdkOverlayPanel::Visible() {
    return Active() || !sdk::PlacedAd::Showing().empty();
}

void SdkOverlayPanel::Draw(ImFont* display) {
    DrawPlacedAds(display);
    // The else keeps the two full-screen windows apart: a consent form that is showing at the same
    // time appears once the ad has gone.
    if (sdk::AdOverlay::showing())
        DrawAd(display);
    else if (sdk::ConsentFormOverlay::showing())
        DrawConsent();
}

}  // namespace eng::desktop
