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
    int channels = 0;
    return stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels) ==
           1;
}

namespace {
// The image decoder copies from a null buffer when the first data chunk is empty, which no encoder
// writes; such a file is refused before it gets there.
bool HasEmptyDataChunk(const std::vector<uint8_t>& bytes) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < 8 || !std::equal(kSignature, kSignature + 8, bytes.begin())) return false;
    for (size_t at = 8; at + 8 <= bytes.size();) {
        const uint32_t length = (uint32_t(bytes[at]) << 24) | (uint32_t(bytes[at + 1]) << 16) |
                                (uint32_t(bytes[at + 2]) << 8) | uint32_t(bytes[at + 3]);
        if (std::equal(bytes.begin() + at + 4, bytes.begin() + at + 8, "IDAT")) return length == 0;
        if (length > bytes.size()) return false;
        at += 12 + length;
    }
    return false;
}
}  // namespace

bool Decode(const std::vector<uint8_t>& bytes, int& width, int& height, std::vector<uint8_t>& rgba) {
    if (bytes.empty() || bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) return false;
    int w = 0, h = 0;
    if (!ReadSize(bytes, w, h) || w > kMaxSide || h > kMaxSide ||
        static_cast<long long>(w) * h > kMaxPixels || HasEmptyDataChunk(bytes))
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
