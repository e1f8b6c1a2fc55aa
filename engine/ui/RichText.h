#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

/// A stretch of text drawn in one style.
struct TextRun {
    std::string text;
    Color color;
    bool bold = false;
    bool italic = false;
    /// 0: the text's own size.
    int size = 0;
    bool operator==(const TextRun&) const = default;
};

/// Splits text with <color=...>, <b>, <i> and <size=N> tags into styled runs. Tags that do not parse, or
/// close nothing, stay as literal text, as players would otherwise lose characters.
std::vector<TextRun> ParseRichText(std::string_view text, Color baseColor);
/// The characters a player sees: the runs joined.
std::string StripRichText(std::string_view text);
/// "#RRGGBB", "#RRGGBBAA" or a colour name ("red", "white", ...); false when it is neither.
bool ParseHtmlColor(std::string_view text, Color& out);

}  // namespace eng
