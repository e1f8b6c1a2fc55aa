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

/// A run of text drawn as one textured quad; corners in the text's local rect units.
struct TextQuad {
    GLuint texture;
    Vector2 min, max;
    Color color;
};

/// Lays out and rasterises UI text with SDL2_ttf and DejaVu Sans. Each styled run is rendered once
/// into its own texture and reused while it keeps being drawn.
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
    /// Frees run textures not drawn for a while.
    void EndFrame();

private:
    struct Style {
        int pixels;
        bool bold, italic;
        auto operator<=>(const Style&) const = default;
    };
    struct Cached {
        GLuint texture = 0;
        int width = 0, height = 0;
        int lastUsed = 0;
    };
    TTF_Font* Font(Style style);
    const Cached* Rasterise(const std::string& text, Style style);

    std::string _folder;
    bool _ready = false;
    std::map<Style, TTF_Font*> _fonts;
    std::map<std::pair<std::string, Style>, Cached> _runs;
    int _frame = 0;
};

}  // namespace eng::desktop
