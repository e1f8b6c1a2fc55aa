#pragma once

#include <epoxy/gl.h>

#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

typedef struct _TTF_Font TTF_Font;

namespace eng {
class Text;
}

namespace eng::desktop {

/// A run of text drawn as one textured quad; corners in the text's local rect units, `uvRect` its part of
/// `texture` (bottom edge first, so the height is negative).
struct TextQuad {
    GLuint texture;
    Vector2 min, max;
    Color color;
    Rect uvRect;
};

/// A white patch of an atlas page: untextured UI drawn through it shares a draw with the text beside it.
struct WhiteSpot {
    GLuint texture;
    Vector2 uv;
};

/// Lays out and rasterises UI text with SDL2_ttf and DejaVu Sans. Each styled run is rendered once into
/// a shared atlas page and reused while it keeps being drawn, so a screen of text binds one texture.
class TextRenderer {
public:
    TextRenderer() = default;
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;
    ~TextRenderer();

    /// False (logged) when the font files are missing; text is then not drawn.
    bool Init();
    /// The installed DejaVu Sans file of that style; empty when there is none.
    static std::string FontPath(bool bold, bool italic);
    /// Appends the quads of `text` inside its rect; `pixelsPerUnit` is how many screen pixels one rect
    /// unit covers, so glyphs are rasterised at the size they appear.
    void Layout(Text& text, float pixelsPerUnit, std::vector<TextQuad>& out);
    /// Frees runs not drawn for a while, and starts the atlas afresh when it has filled up.
    void EndFrame();
    /// Moves when the atlas starts afresh: quads laid out before then point at freed pages.
    uint64_t generation() const { return _generation; }
    /// The white patch of the page new runs go to (made on first use); the texture is 0 before Init.
    WhiteSpot White();

private:
    struct Style {
        int pixels;
        bool bold, italic;
        auto operator<=>(const Style&) const = default;
    };
    struct Cached {
        int page = 0;
        int x = 0, y = 0, width = 0, height = 0;
        int lastUsed = 0;
    };
    /// One atlas texture filled shelf by shelf, left to right; a run too big for a page gets its own.
    struct Page {
        GLuint texture = 0;
        int size = 0;
        int shelfX = 0, shelfY = 0, shelfHeight = 0;
    };
    TTF_Font* Font(Style style);
    const Cached* Rasterise(const std::string& text, Style style);
    int OpenPage(int size, bool withWhite);
    /// Where a `width` x `height` run goes: its page and corner.
    void Place(int width, int height, Cached& c);
    void ClearAtlas();

    std::string _folder;
    bool _ready = false;
    std::map<Style, TTF_Font*> _fonts;
    std::map<std::pair<std::string, Style>, Cached> _runs;
    std::vector<Page> _pages;
    int _current = -1;  // the page new runs go to
    int _frame = 0;
    uint64_t _generation = 0;
};

}  // namespace eng::desktop
