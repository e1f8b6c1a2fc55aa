/*
 * Lays out text without a real font: every code point gets the same width, and every line the same
 * height, as fractions of the font size. Wrap does the central work, turning the tag-free text
 * into lines for a given size and width. The best-fit search calls it once per size tried, lines()
 * calls it with the size found and then cuts off what does not fit, and preferredSize() calls it
 * without wrapping. Results are computed afresh on each call, so nothing has to be invalidated
 * when a field or the rect changes.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/core/Reflection.h"

namespace eng {

namespace {
// Headless metrics: an average advance and a line height as fractions of the font size.
constexpr float kAdvance = 0.55f;
constexpr float kLineHeight = 1.15f;

// Counts the bytes that are not UTF-8 continuation bytes (binary 10xxxxxx), so a character counts
// once whatever its length: "é" is C3 A9, and only C3 is counted.
size_t CodePoints(const std::string& s) {
    return static_cast<size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}
}  // namespace

// Ten characters at size 20 measure 10 * 0.55 * 20 = 110.
float Text::MeasureWidth(const std::string& s, int size) {
    return CodePoints(s) * kAdvance * size;
}
float Text::LineHeight(int size) {
    return kLineHeight * size;
}

std::string Text::displayText() const {
    return supportRichText ? StripRichText(_text) : _text;
}

std::vector<TextRun> Text::runs() const {
    if (supportRichText) return ParseRichText(_text, color);
    return {TextRun{_text, color}};
}

// Splits at newlines first, then wraps each paragraph on its own. There is at least one line in
// the result: empty text gives one empty line, and a trailing newline adds an empty one. With wrap
// off, width is ignored.
std::vector<std::string> Text::Wrap(int size, float width, bool wrap) const {
    std::vector<std::string> out;
    std::string all = displayText();
    size_t start = 0;
    while (true) {
        size_t nl = all.find('\n', start);
        std::string para = all.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (!wrap || MeasureWidth(para, size) <= width) {
            out.push_back(para);
        } else {
            // Greedy word wrap; a word wider than the rect gets a line of its own.
            std::string line;
            size_t i = 0;
            // At size 20 a character is 11 wide, so in a width of 80 "one two six" keeps "one two"
            // (77), finds "one two six" (121) too wide and moves "six" down.
            while (i < para.size()) {
                size_t sp = para.find(' ', i);
                std::string word = para.substr(i, sp == std::string::npos ? std::string::npos : sp - i);
                std::string candidate = line.empty() ? word : line + " " + word;
                // The check for an empty line keeps an overlong first word from pushing a blank
                // line ahead of itself.
                if (!line.empty() && MeasureWidth(candidate, size) > width) {
                    out.push_back(line);
                    line = word;
                } else {
                    line = candidate;
                }
                if (sp == std::string::npos) break;
                i = sp + 1;
            }
            out.push_back(line);
        }
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return out;
}

int Text::resolvedFontSize() {
    if (!resizeTextForBestFit) return fontSize;
    Rect r = rectTransform().rect();
    bool wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    int lo = std::min(resizeTextMinSize, resizeTextMaxSize),
        hi = std::max(resizeTextMinSize, resizeTextMaxSize);
    // Tries sizes from the largest down and takes the first that fits, wrapping again each time
    // because the line breaks depend on the size. With ample width, one line in a height of 30
    // gets size 26 (29.9 high), as 27 needs 31.05.
    for (int size = hi; size > lo; --size) {
        auto ls = Wrap(size, r.width, wrap);
        float h = ls.size() * LineHeight(size) * lineSpacing;
        float w = 0.f;
        for (auto& l : ls)
            w = std::max(w, MeasureWidth(l, size));
        // Width is tested even when wrapping, since a single word can still be wider than the
        // rect.
        if (h <= r.height && w <= r.width) return size;
    }
    // The smallest size is the fallback and is returned without being tested, so the text may
    // still overflow.
    return lo;
}

std::vector<std::string> Text::lines() {
    int size = resolvedFontSize();
    Rect r = rectTransform().rect();
    auto ls = Wrap(size, r.width, horizontalOverflow == HorizontalWrapMode::Wrap);
    if (verticalOverflow == VerticalWrapMode::Truncate) {
        float lh = LineHeight(size) * lineSpacing;
        // The small addition keeps a line that fits exactly from being lost to float rounding. A
        // line height of zero or less would make the division meaningless, so then all lines stay.
        size_t fit = lh > 0.f ? static_cast<size_t>(std::max(0.f, r.height) / lh + 1e-4f) : ls.size();
        // One line is kept even in a rect too low for it.
        if (ls.size() > fit) ls.resize(std::max<size_t>(fit, 1));
    }
    return ls;
}

Vector2 Text::preferredSize() const {
    // Uses fontSize and no wrapping, so the answer depends neither on the current rect nor on best
    // fit.
    auto ls = Wrap(fontSize, 0.f, false);
    float w = 0.f;
    for (auto& l : ls)
        w = std::max(w, MeasureWidth(l, fontSize));
    return {w, ls.size() * LineHeight(fontSize) * lineSpacing};
}

// Covers the public fields, which can be written without a setter. The text itself is left out
// because SetText calls SetDirty. A new public field that changes the drawing needs a Fold here.
uint64_t Text::DrawnFieldsHash() const {
    uint64_t h = Graphic::DrawnFieldsHash();
    for (char c : font)
        Fold(h, c);
    Fold(h, fontSize);
    Fold(h, fontStyle);
    Fold(h, alignment);
    Fold(h, lineSpacing);
    Fold(h, supportRichText);
    Fold(h, resizeTextForBestFit);
    Fold(h, resizeTextMinSize);
    Fold(h, resizeTextMaxSize);
    Fold(h, horizontalOverflow);
    Fold(h, verticalOverflow);
    return h;
}

void Text::Reflect(FieldTable<Text>& f) {
    f.AddProperty<std::string>("text", &Text::text, &Text::SetText, "");
    f.Add("font", &Text::font, std::string("default"));
    f.Add("fontSize", &Text::fontSize, 14);
    f.Add("fontStyle", &Text::fontStyle, FontStyle::Normal);
    f.Add("alignment", &Text::alignment, TextAnchor::UpperLeft);
    f.Add("lineSpacing", &Text::lineSpacing, 1.f);
    f.Add("supportRichText", &Text::supportRichText, true);
    f.Add("resizeTextForBestFit", &Text::resizeTextForBestFit, false);
    f.Add("resizeTextMinSize", &Text::resizeTextMinSize, 10);
    f.Add("resizeTextMaxSize", &Text::resizeTextMaxSize, 40);
    f.Add("horizontalOverflow", &Text::horizontalOverflow, HorizontalWrapMode::Wrap);
    f.Add("verticalOverflow", &Text::verticalOverflow, VerticalWrapMode::Truncate);
}

}  // namespace eng
