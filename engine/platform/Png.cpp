#include "engine/platform/Png.h"

#include <algorithm>
#include <limits>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace eng::png {

std::vector<uint8_t> Encode(int width, int height, const std::vector<uint8_t>& rgba) {
    std::vector<uint8_t> out;
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) return out;
    auto write = [](void* ctx, void* data, int size) {
        auto* v = static_cast<std::vector<uint8_t>*>(ctx);
        v->insert(v->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
    };
    if (!stbi_write_png_to_func(write, &out, width, height, 4, rgba.data(), width * 4)) out.clear();
    return out;
}

namespace {
// The image decoder grows its buffer to each chunk's stated length before it reads the chunk (a 2x2
// image could ask for 2 GB), and copies from a null buffer when the first data chunk is empty, which no
// encoder writes; a PNG whose chunks run past its end, or with that empty chunk, is refused first.
bool HasUnsafeChunks(const std::vector<uint8_t>& bytes) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < 8 || !std::equal(kSignature, kSignature + 8, bytes.begin())) return false;
    bool seenData = false;
    for (size_t at = 8;;) {
        if (bytes.size() - at < 12) return true;
        const uint32_t length = (uint32_t(bytes[at]) << 24) | (uint32_t(bytes[at + 1]) << 16) |
                                (uint32_t(bytes[at + 2]) << 8) | uint32_t(bytes[at + 3]);
        if (length > bytes.size() - at - 12) return true;
        const auto type = bytes.begin() + at + 4;
        if (std::equal(type, type + 4, "IDAT")) {
            if (!seenData && length == 0) return true;
            seenData = true;
        }
        if (std::equal(type, type + 4, "IEND")) return false;
        at += 12 + length;
    }
}

// The JPEG decoder writes past its code-length list when a Huffman table states more than 256 codes;
// such a file is refused before it gets there. Markers are walked as the decoder walks them: a segment
// has a length, scan data between them is skipped byte by byte.
bool HasOverfullHuffmanTable(const std::vector<uint8_t>& bytes) {
    // The decoder takes any run of fill bytes before a marker, the start-of-image one too.
    size_t start = 0;
    while (start < bytes.size() && bytes[start] == 0xff)
        ++start;
    if (start == 0 || start >= bytes.size() || bytes[start] != 0xd8) return false;
    for (size_t at = start + 1; at + 1 < bytes.size();) {
        const uint8_t marker = bytes[at + 1];
        if (bytes[at] != 0xff || marker == 0xff) {
            ++at;
            continue;
        }
        if (marker == 0x00 || marker == 0x01 || marker == 0xd8 || (marker >= 0xd0 && marker <= 0xd7)) {
            at += 2;
            continue;
        }
        if (marker == 0xd9 || at + 4 > bytes.size()) return false;
        const size_t end = at + 2 + ((size_t(bytes[at + 2]) << 8) | bytes[at + 3]);
        if (marker == 0xc4) {
            for (size_t p = at + 4; p < end && p < bytes.size();) {
                if (p + 17 > bytes.size()) return true;
                size_t codes = 0;
                for (size_t i = p + 1; i < p + 17; ++i)
                    codes += bytes[i];
                if (codes > 256) return true;
                p += 17 + codes;
            }
        }
        at = end;
    }
    return false;
}
}  // namespace

bool ReadSize(const std::vector<uint8_t>& bytes, int& width, int& height) {
    if (bytes.empty()) return false;
    // A PNG's size sits in its first chunk; read it as stated, so a caller can refuse an absurd one.
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() >= 24 && std::equal(kSignature, kSignature + 8, bytes.begin())) {
        auto be32 = [&](size_t at) {
            return (uint32_t(bytes[at]) << 24) | (uint32_t(bytes[at + 1]) << 16) |
                   (uint32_t(bytes[at + 2]) << 8) | uint32_t(bytes[at + 3]);
        };
        const uint32_t w = be32(16), h = be32(20);
        if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) return false;
        width = static_cast<int>(w);
        height = static_cast<int>(h);
        return true;
    }
    if (HasOverfullHuffmanTable(bytes)) return false;
    int channels = 0;
    return stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels) ==
           1;
}

bool Decode(const std::vector<uint8_t>& bytes, int& width, int& height, std::vector<uint8_t>& rgba) {
    if (bytes.empty() || bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) return false;
    int w = 0, h = 0;
    if (!ReadSize(bytes, w, h) || w > kMaxSide || h > kMaxSide ||
        static_cast<long long>(w) * h > kMaxPixels || HasUnsafeChunks(bytes) ||
        HasOverfullHuffmanTable(bytes))
        return false;
    int channels = 0;
    stbi_uc* data =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (!data) return false;
    rgba.assign(data, data + static_cast<size_t>(width) * height * 4);
    stbi_image_free(data);
    return true;
}

}  // namespace eng::png
