/*
 * Turns UI text into textured quads. Layout splits runs into words, measures and wraps them, then
 * asks for each word's picture, which SDL_ttf draws once and which is packed into a shared atlas
 * page and reused while the word stays in use. EndFrame counts frames and drops old pictures and,
 * at times, the whole atlas, so it belongs after a frame's quads are drawn. Init has to succeed
 * first; until then Layout adds nothing and White returns texture 0. Work on the atlas needs a
 * current GL context.
 */
#include "engine/backend/desktop/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Text.h"

namespace eng::desktop {

namespace {

constexpr int kPageSize = 1024;
// Clear texels between runs, so filtering at a run's frame never picks up its neighbour.
constexpr int kGap = 1;
// Side of the white block in a shared page's corner, which lets plain shapes draw from the same
// texture as text.
constexpr int kWhiteSize = 4;

const char* const kFontFolders[] = {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu"};

const char* FontFile(bool bold, bool italic) {
    if (bold && italic) return "DejaVuSans-BoldOblique.ttf";
    if (bold) return "DejaVuSans-Bold.ttf";
    if (italic) return "DejaVuSans-Oblique.ttf";
    return "DejaVuSans.ttf";
}

// One piece of a line: text in one style, placed at x (rect units from the line's start).
struct Piece {
    // A single word or a single space; spaces keep their own piece so that wrapping can take them
    // off again.
    std::string text;
    int pixels;
    bool bold, italic;
    Color color;
    float x, width;
};
// The width is the sum of the pieces' widths, and also where the next piece goes.
struct Line {
    std::vector<Piece> pieces;
    float width = 0.f;
};

}  // namespace

TextRenderer::~TextRenderer() {
    // Fonts have to close before TTF_Quit, and the textures need the GL context still alive.
    ClearAtlas();
    for (auto& [style, f] : _fonts)
        if (f) TTF_CloseFont(f);
    if (_ready) TTF_Quit();
}

std::string TextRenderer::FontPath(bool bold, bool italic) {
    for (const char* folder : kFontFolders) {
        auto file = std::filesystem::path(folder) / FontFile(bold, italic);
        if (std::filesystem::exists(file)) return file.string();
    }
    return {};
}

// Only the regular face is looked for here, and its folder then serves all four styles. Another
// style missing from that folder shows up later, as an error from Font.
bool TextRenderer::Init() {
    std::string regular = FontPath(false, false);
    if (!regular.empty()) _folder = std::filesystem::path(regular).parent_path().string();
    if (_folder.empty()) {
        Log::Error("DejaVu Sans not found (fonts-dejavu-core); text will not be drawn");
        return false;
    }
    if (TTF_Init() != 0) {
        Log::Error("SDL_ttf could not start: {}", TTF_GetError());
        return false;
    }
    _ready = true;
    return true;
}

TTF_Font* TextRenderer::Font(Style style) {
    auto it = _fonts.find(style);
    if (it != _fonts.end()) return it->second;
    std::string file = (std::filesystem::path(_folder) / FontFile(style.bold, style.italic)).string();
    TTF_Font* f = TTF_OpenFont(file.c_str(), style.pixels);
    if (!f) Log::Error("font {} at {} px: {}", file, style.pixels, TTF_GetError());
    // A failure is stored as null too, so a missing font is logged once per style and not on every
    // frame.
    _fonts[style] = f;
    return f;
}

// Texture names and uvs handed out earlier are dead after this, which the raised generation marks.
// Runs still in use are drawn again when next asked for.
void TextRenderer::ClearAtlas() {
    for (Page& p : _pages)
        glDeleteTextures(1, &p.texture);
    _pages.clear();
    _runs.clear();
    _current = -1;
    ++_generation;
}

// Returns an index and not a pointer, as adding a page can move the others in memory. The new
// texture is left bound.
int TextRenderer::OpenPage(int size, bool withWhite) {
    Page p;
    p.size = size;
    glGenTextures(1, &p.texture);
    glBindTexture(GL_TEXTURE_2D, p.texture);
    std::vector<uint8_t> clear(static_cast<size_t>(size) * size * 4, 0);
    if (withWhite)
        for (int y = 0; y < kWhiteSize; ++y)
            std::fill_n(clear.begin() + static_cast<ptrdiff_t>(y) * size * 4, kWhiteSize * 4, uint8_t{255});
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (withWhite) {
        // The first shelf starts at x 5, past the white block and its gap, and is at least 4 high,
        // so the shelf below clears the block too.
        p.shelfX = kWhiteSize + kGap;
        p.shelfHeight = kWhiteSize;
    }
    _pages.push_back(p);
    return static_cast<int>(_pages.size()) - 1;
}

// Packs runs left to right on shelves. On a fresh page a run 100 wide and 20 high goes to x 5, the
// next one to x 106; when the row is full, the next shelf starts at y 21.
void TextRenderer::Place(int width, int height, Cached& c) {
    // A run too big for a shared page gets a page of its own, and the current page stays open for
    // later runs.
    if (width + kGap > kPageSize || height + kGap > kPageSize) {
        c.page = OpenPage(std::max(width, height), false);
        c.x = c.y = 0;
        return;
    }
    if (_current < 0) _current = OpenPage(kPageSize, true);
    Page* p = &_pages[static_cast<size_t>(_current)];
    if (p->shelfX + width > p->size) {
        p->shelfY += p->shelfHeight + kGap;
        p->shelfX = 0;
        p->shelfHeight = 0;
    }
    if (p->shelfY + height > p->size) {
        // Earlier pages get no more runs, even if a smaller one would still fit there.
        _current = OpenPage(kPageSize, true);
        p = &_pages[static_cast<size_t>(_current)];
    }
    c.page = _current;
    c.x = p->shelfX;
    c.y = p->shelfY;
    p->shelfX += width + kGap;
    p->shelfHeight = std::max(p->shelfHeight, height);
}

WhiteSpot TextRenderer::White() {
    if (!_ready) return {0, {0.f, 0.f}};
    if (_current < 0) _current = OpenPage(kPageSize, true);
    // The middle of the block, 2 texels in from each side, so linear filtering reads only white.
    float centre = kWhiteSize * 0.5f / kPageSize;
    return {_pages[static_cast<size_t>(_current)].texture, {centre, centre}};
}

// The pointer leads into the cache and holds until EndFrame or ClearAtlas drops the run. A failed
// run is not stored, so it is tried again on the next call.
const TextRenderer::Cached* TextRenderer::Rasterise(const std::string& text, Style style) {
    auto key = std::make_pair(text, style);
    auto it = _runs.find(key);
    if (it != _runs.end()) {
        it->second.lastUsed = _frame;
        return &it->second;
    }
    TTF_Font* font = Font(style);
    if (!font) return nullptr;
    // Drawn in white, so one picture serves every colour; the quad carries the colour.
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) return nullptr;
    // Bytes R, G, B, A in memory, whatever the machine's byte order, as GL_RGBA reads them.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba) return nullptr;
    Cached c;
    c.width = rgba->w;
    c.height = rgba->h;
    c.lastUsed = _frame;
    if (c.width <= 0 || c.height <= 0) {
        SDL_FreeSurface(rgba);
        return nullptr;
    }
    // A one-texel frame repeating the run's edge filters exactly as a texture of its own would.
    int fw = c.width + 2, fh = c.height + 2;
    std::vector<uint8_t> framed(static_cast<size_t>(fw) * fh * 4);
    const auto* src = static_cast<const uint8_t*>(rgba->pixels);
    for (int y = 0; y < fh; ++y)
        for (int x = 0; x < fw; ++x) {
            // For a run 10 wide, columns 0 and 1 both read source column 0, and column 11 reads
            // source column 9.
            int sx = std::clamp(x - 1, 0, c.width - 1), sy = std::clamp(y - 1, 0, c.height - 1);
            std::copy_n(src + sy * rgba->pitch + sx * 4, 4, &framed[(static_cast<size_t>(y) * fw + x) * 4]);
        }
    SDL_FreeSurface(rgba);
    Place(fw, fh, c);
    glBindTexture(GL_TEXTURE_2D, _pages[static_cast<size_t>(c.page)].texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, c.x, c.y, fw, fh, GL_RGBA, GL_UNSIGNED_BYTE, framed.data());
    // Steps past the frame, so the stored place and size cover the run alone.
    ++c.x, ++c.y;
    return &(_runs[key] = c);
}

void TextRenderer::Layout(Text& text, float pixelsPerUnit, std::vector<TextQuad>& out) {
    if (!_ready || text.text().empty()) return;
    // Keeps the divisions by this scale finite.
    pixelsPerUnit = std::max(pixelsPerUnit, 0.01f);
    Rect rect = text.rectTransform().rect();
    int size = text.resolvedFontSize();
    bool baseBold = text.fontStyle == FontStyle::Bold || text.fontStyle == FontStyle::BoldAndItalic;
    bool baseItalic = text.fontStyle == FontStyle::Italic || text.fontStyle == FontStyle::BoldAndItalic;
    // Fonts open at the size they have on screen, and measures are divided back to rect units: 14
    // units at scale 1.5 is a 21 pixel font.
    auto pixelsFor = [&](int units) {
        return std::clamp(static_cast<int>(std::lround(units * pixelsPerUnit)), 1, 400);
    };
    Style baseStyle{pixelsFor(size), baseBold, baseItalic};
    TTF_Font* baseFont = Font(baseStyle);
    if (!baseFont) return;
    float lineHeight = TTF_FontLineSkip(baseFont) / pixelsPerUnit * text.lineSpacing;
    bool wrap = text.horizontalOverflow == HorizontalWrapMode::Wrap;
    Color drawn = text.DrawnColor();

    std::vector<Line> lines(1);
    auto measure = [&](const std::string& s, Style st) {
        int w = 0, h = 0;
        TTF_Font* f = Font(st);
        if (f) TTF_SizeUTF8(f, s.c_str(), &w, &h);
        return w / pixelsPerUnit;
    };
    auto place = [&](const std::string& word, Style st, Color color) {
        float w = measure(word, st);
        Line& line = lines.back();
        bool isSpace = word == " ";
        // With a rect 100 wide, a line at 60 and a word of 45, 105 passes 100.5 and the word
        // wraps. A word wider than the rect is not split, as an empty line takes it whatever its
        // width.
        if (wrap && !isSpace && line.width > 0.f && line.width + w > rect.width + 0.5f) {
            // Trailing spaces do not count toward a wrapped line's width.
            while (!line.pieces.empty() && line.pieces.back().text == " ") {
                line.width -= line.pieces.back().width;
                line.pieces.pop_back();
            }
            lines.emplace_back();
        }
        // Fetched again, since adding a line may have moved the earlier ones and left the first
        // reference dangling.
        Line& target = lines.back();
        // Spaces at the start of a later line are dropped; on the first line they stay as an
        // indent.
        if (isSpace && target.pieces.empty() && lines.size() > 1) return;
        target.pieces.push_back({word, st.pixels, st.bold, st.italic, color, target.width, w});
        target.width += w;
    };
    for (const TextRun& run : text.runs()) {
        Style st{run.size > 0 ? pixelsFor(run.size) : baseStyle.pixels, baseBold || run.bold,
                 baseItalic || run.italic};
        Color color = run.color;
        // Carries a fade over to the run's own colour: a text alpha of 0.8 drawn at 0.4 halves the
        // run's alpha.
        color.a *= drawn.a / std::max(text.color.a, 1e-4f);
        if (!text.supportRichText) color = drawn;
        std::string word;
        // Going byte by byte is fine for UTF-8, as no byte of a longer character equals a space or
        // newline. The end of a run also ends a word, so a line may wrap where the style changes.
        for (char ch : run.text) {
            if (ch == ' ' || ch == '\n') {
                if (!word.empty()) place(word, st, color);
                word.clear();
                if (ch == ' ')
                    place(" ", st, color);
                else
                    lines.emplace_back();
            } else {
                word += ch;
            }
        }
        if (!word.empty()) place(word, st, color);
    }

    // Truncating keeps whole lines only: height 50 with lines of 20 shows 2.
    int visible = static_cast<int>(lines.size());
    if (text.verticalOverflow == VerticalWrapMode::Truncate)
        visible = std::min(visible, static_cast<int>(std::floor((rect.height + 0.5f) / lineHeight)));
    if (visible <= 0) return;
    float block = visible * lineHeight;
    // Alignment counts along rows of three, left to right and top to bottom, so 5 is column 2, row
    // 1: right, middle.
    int a = static_cast<int>(text.alignment);
    int column = a % 3, row = a / 3;
    float top = row == 0 ? rect.yMax() : row == 1 ? rect.center().y + block * 0.5f : rect.yMin() + block;
    for (int i = 0; i < visible; ++i) {
        const Line& line = lines[static_cast<size_t>(i)];
        float left = column == 0   ? rect.xMin()
                     : column == 1 ? rect.center().x - line.width * 0.5f
                                   : rect.xMax() - line.width;
        float lineTop = top - i * lineHeight;
        for (const Piece& p : line.pieces) {
            // A space needs no quad; its width is already in the x of the pieces after it.
            if (p.text == " ") continue;
            const Cached* c = Rasterise(p.text, {p.pixels, p.bold, p.italic});
            if (!c) continue;
            float w = c->width / pixelsPerUnit, h = c->height / pixelsPerUnit;
            Vector2 min{left + p.x, lineTop - h};
            // Taken after Rasterise, which may add a page and move the vector's contents.
            const Page& page = _pages[static_cast<size_t>(c->page)];
            float n = static_cast<float>(page.size);
            // Rasterised text runs top row first, so the quad's bottom edge reads the run's last row.
            Rect uv{c->x / n, (c->y + c->height) / n, c->width / n, -c->height / n};
            out.push_back({page.texture, min, min + Vector2{w, h}, p.color, uv});
        }
    }
}

void TextRenderer::EndFrame() {
    ++_frame;
    if (_frame % 60) return;
    // Swept once every 60 frames: a run last used at frame 10 survives the sweep at 120 and goes
    // at 180.
    std::erase_if(_runs, [this](const auto& kv) { return _frame - kv.second.lastUsed > 120; });
    // Space freed by old runs is not reused; once a few pages have filled, start over between frames.
    if (_pages.size() > 3) ClearAtlas();
}

}  // namespace eng::desktop
