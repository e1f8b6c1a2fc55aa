/*
 * Draws simple product ads from ImGui shapes and text, without image files. ProductFor hashes an
 * ad unit to an entry of a fixed table, and DrawProductPicture chooses the drawing helper from
 * that entry's picture. The helpers take their offsets as fractions of the given size around the
 * given centre, so a picture keeps its proportions when scaled.
 */
#include "engine/backend/desktop/AdArtwork.h"

#include <array>
#include <functional>

namespace eng::desktop {

namespace {

// Takes red, green and blue from high to low byte and lets IM_COL32 pack them in ImGui's own
// order, so Rgb(0xFF8A1F) means red 255, green 138, blue 31. Using the hex value directly as an
// ImU32 would depend on that order.
constexpr ImU32 Rgb(unsigned rgb, unsigned alpha = 255) {
    return IM_COL32((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF, alpha);
}

// The four colours of an entry are top, bottom, accent and text. ProductFor picks by position and
// table size, so adding or reordering entries changes which product a unit shows.
const std::array<AdProduct, 3> kProducts{{
    {"Fizzy Pop", "Bubbles in every sip!", "Find a store", AdProduct::Picture::Can, Rgb(0x1FA2A8),
     Rgb(0x12315C), Rgb(0xFF8A1F), Rgb(0xFFFFFF)},
    {"Tile Tumble", "Match three, win big!", "Install now", AdProduct::Picture::Tiles, Rgb(0x7B3FC4),
     Rgb(0xE2488F), Rgb(0x36C96B), Rgb(0xFFFFFF)},
    {"Cloud Nine Pillow", "Sleep like you float", "Shop now", AdProduct::Picture::Pillow, Rgb(0x6CB8F0),
     Rgb(0xE9F4FF), Rgb(0x2C6BD6), Rgb(0x16335E)},
}};

// Later shapes cover earlier ones: body, label band, then lid. At size 100 the body is 42 wide and
// 80 high, and the band runs from 14.4 above the centre to 17.6 below it.
void DrawCan(ImDrawList& d, ImFont* font, const AdProduct& p, ImVec2 c, float s) {
    float w = s * 0.42f, h = s * 0.8f;
    ImVec2 lo{c.x - w / 2, c.y - h / 2}, hi{c.x + w / 2, c.y + h / 2};
    d.AddRectFilled(lo, hi, Rgb(0xF2F2F2), w * 0.18f);
    d.AddRectFilled({lo.x, c.y - h * 0.18f}, {hi.x, c.y + h * 0.22f}, p.accent);
    d.AddRectFilled({lo.x + w * 0.08f, lo.y - s * 0.03f}, {hi.x - w * 0.08f, lo.y + s * 0.04f}, Rgb(0xB8BEC6),
                    s * 0.02f);
    // Bubbles rising out of the can.
    for (int i = 0; i < 5; ++i) {
        // Bubbles alternate sides and grow as they rise. At size 100 the first is 8 left of the
        // centre and 8 above the can, the fifth 20 left and 36 above.
        float t = static_cast<float>(i);
        d.AddCircle({c.x + (i % 2 ? 1.f : -1.f) * s * (0.08f + 0.03f * t), lo.y - s * (0.08f + 0.07f * t)},
                    s * (0.025f + 0.008f * t), Rgb(0xFFFFFF, 200), 0, s * 0.012f);
    }
    DrawCentredText(d, font, s * 0.12f, c.x, c.y - s * 0.05f, Rgb(0xFFFFFF), "POP!");
}

void DrawTiles(ImDrawList& d, ImVec2 c, float s) {
    const ImU32 colours[] = {Rgb(0xFFC93C), Rgb(0x36C96B), Rgb(0x3C9DFF), Rgb(0xFF5A5F)};
    float cell = s * 0.27f, gap = s * 0.04f;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            // Half a gap is added so the grid stays centred: at size 100 the columns start at
            // -44.5, -13.5 and 17.5, and the last ends at 44.5.
            ImVec2 lo{c.x + (x - 1.5f) * (cell + gap) + gap / 2, c.y + (y - 1.5f) * (cell + gap) + gap / 2};
            // A fixed formula keeps the colours the same from frame to frame; the top row gives
            // indices 1, 3 and 2.
            ImU32 col = colours[(x * 7 + y * 3 + (x == y ? 1 : 0)) % 4];
            d.AddRectFilled(lo, {lo.x + cell, lo.y + cell}, col, cell * 0.22f);
            d.AddRectFilled({lo.x + cell * 0.15f, lo.y + cell * 0.12f},
                            {lo.x + cell * 0.55f, lo.y + cell * 0.3f}, Rgb(0xFFFFFF, 90), cell * 0.1f);
        }
}

void DrawPillow(ImDrawList& d, const AdProduct& p, ImVec2 c, float s) {
    ImVec2 lo{c.x - s * 0.46f, c.y - s * 0.22f}, hi{c.x + s * 0.46f, c.y + s * 0.3f};
    // The shadow goes first, so the white body hides all but its lower right edge.
    d.AddRectFilled({lo.x + s * 0.03f, lo.y + s * 0.05f}, {hi.x + s * 0.03f, hi.y + s * 0.05f},
                    Rgb(0x000000, 40), s * 0.16f);
    d.AddRectFilled(lo, hi, Rgb(0xFFFFFF), s * 0.16f);
    // A cloud above, the pillow's emblem.
    float r = s * 0.1f;
    ImVec2 cloud{c.x, c.y - s * 0.36f};
    for (float dx : {-1.2f, 0.f, 1.2f})
        d.AddCircleFilled({cloud.x + dx * r, cloud.y + (dx == 0.f ? -r * 0.5f : 0.f)},
                          r * (dx == 0.f ? 1.3f : 1.f), Rgb(0xFFFFFF));
    // Closes the gaps under the three circles and gives the cloud a flat base level with the
    // bottom of the outer two.
    d.AddRectFilled({cloud.x - r * 1.2f, cloud.y}, {cloud.x + r * 1.2f, cloud.y + r}, Rgb(0xFFFFFF));
    d.AddLine({lo.x + s * 0.12f, c.y + s * 0.04f}, {hi.x - s * 0.12f, c.y + s * 0.04f}, p.accent, s * 0.015f);
}

}  // namespace

const AdProduct& ProductFor(std::string_view adUnitId, int format) {
    // The multiplication binds before the xor, so format 0 leaves the hash as it is and other
    // formats can move a unit to another product. std::hash is only guaranteed to repeat within
    // one run of the program, so the choice should not be stored.
    size_t h = std::hash<std::string_view>{}(adUnitId) ^ static_cast<size_t>(format) * 0x9E3779B9u;
    return kProducts[h % kProducts.size()];
}

void DrawProductPicture(ImDrawList& draw, ImFont* font, const AdProduct& product, ImVec2 centre, float size) {
    switch (product.picture) {
        case AdProduct::Picture::Can:
            DrawCan(draw, font, product, centre, size);
            break;
        case AdProduct::Picture::Tiles:
            DrawTiles(draw, centre, size);
            break;
        case AdProduct::Picture::Pillow:
            DrawPillow(draw, product, centre, size);
            break;
    }
}

void DrawAdTag(ImDrawList& draw, ImFont* font, ImVec2 at, float scale) {
    draw.AddRectFilled(at, {at.x + 26.f * scale, at.y + 16.f * scale}, Rgb(0xFFCC00), 3.f * scale);
    draw.AddText(font, 12.f * scale, {at.x + 5.f * scale, at.y + 1.5f * scale}, Rgb(0x222222), "Ad");
}

// A null font means ImGui's current font. The text is measured with the font and size it is drawn
// in, without wrapping: text 80 pixels wide centred on 200 starts at 160.
void DrawCentredText(ImDrawList& draw, ImFont* font, float pixels, float x, float y, ImU32 colour,
                     const char* text) {
    ImFont* f = font ? font : ImGui::GetFont();
    ImVec2 size = f->CalcTextSizeA(pixels, 1e9f, 0.f, text);
    draw.AddText(f, pixels, {x - size.x / 2, y}, colour, text);
}

}  // namespace eng::desktop
