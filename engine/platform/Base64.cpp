/*
 * Turns bytes into padded Base64 text and back, three bytes to four characters of six bits.
 * Decoding skips spaces, tabs and line breaks, and gives nullopt for other characters outside the
 * alphabet or misplaced padding.
 */
#include "engine/platform/Base64.h"

namespace eng::base64 {

namespace {
const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
int Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}
}  // namespace

std::string Encode(const std::vector<uint8_t>& b) {
    std::string out;
    // Rounds up to whole groups: 4 bytes reserve (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((b.size() + 2) / 3 * 4);
    for (size_t i = 0; i < b.size(); i += 3) {
        // Absent bytes stay zero: the single byte 77 gives indices 19 and 16, so "TQ==".
        uint32_t n = b[i] << 16;
        if (i + 1 < b.size()) n |= b[i + 1] << 8;
        if (i + 2 < b.size()) n |= b[i + 2];
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += i + 1 < b.size() ? kAlphabet[(n >> 6) & 63] : '=';
        out += i + 2 < b.size() ? kAlphabet[n & 63] : '=';
    }
    return out;
}

std::string Encode(std::string_view text) {
    return Encode(std::vector<uint8_t>(text.begin(), text.end()));
}

std::optional<std::vector<uint8_t>> Decode(std::string_view text) {
    std::vector<uint8_t> out;
    uint32_t acc = 0;
    int bits = 0, pad = 0, count = 0;
    for (char c : text) {
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
        if (c == '=') {
            pad++;
            count++;
            continue;
        }
        if (pad) return std::nullopt;  // data after padding
        int v = Value(c);
        if (v < 0) return std::nullopt;
        // Old bits shift out of the top; only the lowest `bits`, at most 12 here, still matter.
        acc = (acc << 6) | static_cast<uint32_t>(v);
        bits += 6;
        count++;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<uint8_t>((acc >> bits) & 0xff));
        }
    }
    // Padding counts towards the length, so "TQ" fails and "TQ==" passes. Empty text gives an
    // empty vector.
    if (count % 4 != 0 || pad > 2) return std::nullopt;
    return out;
}

}  // namespace eng::base64
