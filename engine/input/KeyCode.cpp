/*
 * Builds one table of key names and numbers on first use and looks names up in it. A single letter
 * or digit is turned into its code by arithmetic without the table; other names are compared with
 * the entries one by one, case-sensitively.
 */
#include "engine/input/KeyCode.h"

#include <cctype>

namespace eng {

const std::vector<std::pair<std::string, long long>>& KeyCodeNames() {
    static const std::vector<std::pair<std::string, long long>> names = [] {
        std::vector<std::pair<std::string, long long>> n = {
            {"None", 0},        {"Backspace", 8},      {"Tab", 9},           {"Return", 13},
            {"Escape", 27},     {"Space", 32},         {"Delete", 127},      {"UpArrow", 273},
            {"DownArrow", 274}, {"RightArrow", 275},   {"LeftArrow", 276},   {"RightShift", 303},
            {"LeftShift", 304}, {"RightControl", 305}, {"LeftControl", 306}, {"RightAlt", 307},
            {"LeftAlt", 308},   {"Mouse0", 323},       {"Mouse1", 324},      {"Mouse2", 325},
        };
        for (int i = 0; i <= 9; ++i)
            n.push_back({std::string("Alpha").append(std::to_string(i)), 48 + i});
        for (int i = 0; i < 26; ++i)
            n.push_back({std::string(1, static_cast<char>('A' + i)), 97 + i});
        // Starts at 1, so F1 is 281 + 1 = 282 and F12 is 293, as in the enum.
        for (int i = 1; i <= 12; ++i)
            n.push_back({std::string("F").append(std::to_string(i)), 281 + i});
        return n;
    }();
    return names;
}

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    if (name.size() == 1) {
        char c = name[0];
        // Both cases give the same key: 'w' and 'W' become 97 + 22 = 119.
        if (std::isalpha(static_cast<unsigned char>(c)))
            return static_cast<KeyCode>(97 + (std::toupper(static_cast<unsigned char>(c)) - 'A'));
        if (std::isdigit(static_cast<unsigned char>(c))) return static_cast<KeyCode>(48 + (c - '0'));
    }
    for (auto& [n, v] : KeyCodeNames())
        if (n == name) return static_cast<KeyCode>(v);
    return std::nullopt;
}

}  // namespace eng
