/*
 * Turns marked-up text into runs of characters that share colour, weight, slant and size. The
 * parser walks the text once with a stack of open styles whose bottom entry is the caller's base
 * style: an accepted opening tag pushes a changed copy of the top, and a matching closing tag pops
 * it. Plain text and rejected tags go out under the style on top. Stripping uses the same parser
 * and joins the runs, so both agree on what counts as a tag.
 */
#include "engine/ui/RichText.h"

#include <cctype>
#include <charconv>
#include <utility>

namespace eng {

namespace {

// Gives -1 for a character that is no hex digit, which the caller must test before combining
// digits.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

struct Style {
    Color color;
    bool bold = false;
    bool italic = false;
    int size = 0;
    std::string tag;  // which tag opened this style
};

}  // namespace

bool ParseHtmlColor(std::string_view t, Color& out) {
    // The size test keeps a lone quote, which is both front and back, from being taken for a pair.
    if (!t.empty() && t.front() == '"' && t.back() == '"' && t.size() >= 2) t = t.substr(1, t.size() - 2);
    if (!t.empty() && t[0] == '#') {
        t.remove_prefix(1);
        if (t.size() != 6 && t.size() != 8) return false;
        float ch[4] = {0, 0, 0, 1};
        for (size_t i = 0; i < t.size(); i += 2) {
            int hi = HexDigit(t[i]), lo = HexDigit(t[i + 1]);
            if (hi < 0 || lo < 0) return false;
            // Two digits make one channel: "80" gives 8 * 16 + 0 = 128, stored as about 0.502.
            // With six digits ch[3] keeps its preset 1, so the colour is opaque.
            ch[i / 2] = static_cast<float>(hi * 16 + lo) / 255.f;
        }
        out = {ch[0], ch[1], ch[2], ch[3]};
        return true;
    }
    static const std::pair<std::string_view, Color> names[] = {
        {"red", Color::Red()},
        {"green", {0.f, 0.5f, 0.f, 1.f}},
        {"lime", Color::Green()},
        {"blue", Color::Blue()},
        {"white", Color::White()},
        {"black", Color::Black()},
        {"yellow", {1.f, 1.f, 0.f, 1.f}},
        {"cyan", {0.f, 1.f, 1.f, 1.f}},
        {"magenta", {1.f, 0.f, 1.f, 1.f}},
        {"grey", Color::Gray()},
        {"gray", Color::Gray()},
        {"orange", {1.f, 0.647f, 0.f, 1.f}},
        {"purple", {0.5f, 0.f, 0.5f, 1.f}},
        {"brown", {0.647f, 0.165f, 0.165f, 1.f}},
    };
    // The match is case-sensitive, and out is written only on success, so a failed lookup leaves
    // the caller's colour alone.
    for (auto& [n, c] : names)
        if (n == t) {
            out = c;
            return true;
        }
    return false;
}

std::vector<TextRun> ParseRichText(std::string_view text, Color baseColor) {
    Style base;
    base.color = baseColor;
    std::vector<Style> stack{base};
    std::vector<TextRun> runs;
    // Extends the last run when the style is the same, so a rejected tag does not split the text
    // around it.
    auto emit = [&](std::string_view s) {
        if (s.empty()) return;
        const Style& st = stack.back();
        if (!runs.empty() && runs.back().color == st.color && runs.back().bold == st.bold &&
            runs.back().italic == st.italic && runs.back().size == st.size) {
            runs.back().text += s;
            return;
        }
        runs.push_back({std::string(s), st.color, st.bold, st.italic, st.size});
    };
    size_t i = 0;
    while (i < text.size()) {
        size_t open = text.find('<', i);
        if (open == std::string_view::npos) {
            emit(text.substr(i));
            break;
        }
        emit(text.substr(i, open - i));
        size_t close = text.find('>', open);
        if (close == std::string_view::npos) {
            emit(text.substr(open));
            break;
        }
        std::string_view tag = text.substr(open + 1, close - open - 1);
        bool handled = false;
        if (!tag.empty() && tag[0] == '/') {
            std::string_view name = tag.substr(1);
            // Only the innermost open tag can be closed. The size test keeps the base style on the
            // stack, which emit reads through back().
            if (stack.size() > 1 && stack.back().tag == name) {
                stack.pop_back();
                handled = true;
            }
        } else {
            Style next = stack.back();
            size_t eq = tag.find('=');
            std::string_view name = tag.substr(0, eq),
                             value = eq == std::string_view::npos ? "" : tag.substr(eq + 1);
            next.tag = std::string(name);
            if (name == "b" && value.empty()) {
                next.bold = handled = true;
            } else if (name == "i" && value.empty()) {
                next.italic = handled = true;
            } else if (name == "color" && ParseHtmlColor(value, next.color)) {
                handled = true;
            } else if (name == "size") {
                int n = 0;
                auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
                // The whole value must be a positive number: 12 passes, while 12px, 0 and an empty
                // value leave the tag as literal text.
                if (ec == std::errc{} && p == value.data() + value.size() && n > 0) {
                    next.size = n;
                    handled = true;
                }
            }
            if (handled) stack.push_back(std::move(next));
        }
        if (!handled) emit(text.substr(open, close - open + 1));
        i = close + 1;
    }
    return runs;
}

std::string StripRichText(std::string_view text) {
    std::string out;
    for (auto& r : ParseRichText(text, Color::White()))
        out += r.text;
    return out;
}

}  // namespace eng
