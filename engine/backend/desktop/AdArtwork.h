#pragma once

#include <imgui.h>

#include <string_view>

namespace eng::desktop {

/// What a stand-in ad advertises: a made-up product with its colours and a picture drawn from shapes.
struct AdProduct {
    enum class Picture { Can, Tiles, Pillow };
    const char* name;
    const char* tagline;
    const char* callToAction;
    Picture picture;
    ImU32 top, bottom, accent;
    /// The name's colour, readable over the lower half of the background.
    ImU32 text;
};

/// The product an ad unit advertises; the same unit always shows the same one.
const AdProduct& ProductFor(std::string_view adUnitId, int format);

/// Draws the product's picture centred on `centre`, fitting a square `size` pixels wide.
void DrawProductPicture(ImDrawList& draw, ImFont* font, const AdProduct& product, ImVec2 centre, float size);

/// Draws the small yellow "Ad" tag with its top-left corner at `at`; `scale` is pixels per dp.
void DrawAdTag(ImDrawList& draw, ImFont* font, ImVec2 at, float scale);

/// Draws `text` centred horizontally on `x` with its top at `y`.
void DrawCentredText(ImDrawList& draw, ImFont* font, float pixels, float x, float y, ImU32 colour,
                     const char* text);

}  // namespace eng::desktop
