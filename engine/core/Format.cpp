/*
 * Turns numbers, vectors and colours into text and expands format strings. Both jobs meet in
 * FloatText: Join reaches it once per component, and FormatImpl calls it when a placeholder asks
 * for a number of decimals. Other arguments arrive in FormatImpl already converted to text.
 */
#include "engine/core/Format.h"

#include <cmath>
#include <cstdio>

namespace eng {

std::string detail::FloatText(double v, int decimals) {
    char buf[64];
    if (decimals >= 0) {
        std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
        return buf;
    }
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    // Narrowing to float gives the shortest text that reads back as the same float: 0.1f prints as
    // 0.1, not as the longer value its double holds. to_chars writes no terminator, so the length
    // comes from r.ptr.
    auto r = std::to_chars(buf, buf + sizeof buf, static_cast<float>(v));
    return std::string(buf, r.ptr);
}

namespace {
// Appends instead of chaining operator+, which GCC 12 misreads as overlapping copies at -O3.
std::string Join(std::initializer_list<float> values, const char* open = "(") {
    std::string out = open;
    bool first = true;
    for (float v : values) {
        if (!first) out.append(", ");
        out.append(ToString(v));
        first = false;
    }
    out.push_back(')');
    return out;
}
}  // namespace

std::string ToString(const Vector2& v) {
    return Join({v.x, v.y});
}
std::string ToString(const Vector3& v) {
    return Join({v.x, v.y, v.z});
}
std::string ToString(const Vector4& v) {
    return Join({v.x, v.y, v.z, v.w});
}
std::string ToString(const Quaternion& q) {
    return Join({q.x, q.y, q.z, q.w});
}
std::string ToString(const Color& c) {
    return Join({c.r, c.g, c.b, c.a}, "RGBA(");
}

std::string detail::FormatImpl(std::string_view fmt, const std::vector<std::string>& args,
                               const std::vector<double>* numbers) {
    std::string out;
    out.reserve(fmt.size() + 16);
    size_t next = 0;
    for (size_t i = 0; i < fmt.size(); ++i) {
        char c = fmt[i];
        // Doubled braces are escapes, so "{{0}}" comes out as "{0}" and uses no argument.
        if (c == '{' && i + 1 < fmt.size() && fmt[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        if (c == '}' && i + 1 < fmt.size() && fmt[i + 1] == '}') {
            out += '}';
            ++i;
            continue;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        size_t close = fmt.find('}', i);
        // With no closing brace left, the rest of the text is copied as it stands.
        if (close == std::string_view::npos) {
            out.append(fmt.substr(i));
            break;
        }
        std::string_view spec = fmt.substr(i + 1, close - i - 1);
        std::string_view index = spec, style;
        if (auto colon = spec.find(':'); colon != std::string_view::npos) {
            index = spec.substr(0, colon);
            style = spec.substr(colon + 1);
        }
        size_t n = next;
        if (!index.empty()) {
            n = 0;
            auto r = std::from_chars(index.data(), index.data() + index.size(), n);
            // An index that doesn't start with a digit, as in "{name}", leaves the placeholder in
            // the output and the running index unchanged.
            if (r.ec != std::errc()) {
                out.append(fmt.substr(i, close - i + 1));
                i = close;
                continue;
            }
        }
        // An explicit index moves the running one too: in "{2} {}" the second placeholder takes
        // argument 3.
        next = n + 1;
        // An index past the last argument prints nothing.
        if (n < args.size()) {
            int decimals = -1;
            if (!style.empty() &&
                (style[0] == 'F' || style[0] == 'f' || style[0] == 'N' || style[0] == 'n')) {
                // "F" alone means 2 decimals and "F0" means none. "N" is treated the same way,
                // without digit grouping.
                decimals = style.size() > 1 ? std::atoi(std::string(style.substr(1)).c_str()) : 2;
            }
            if (decimals >= 0 && numbers)
                out += FloatText((*numbers)[n], decimals);
            else
                out += args[n];
        }
        i = close;
    }
    return out;
}

}  // namespace eng
