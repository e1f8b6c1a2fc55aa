#pragma once

#include <cstdint>
#include <vector>

namespace eng::png {

/// PNG bytes of an RGBA8 image, rows top first; empty on failure.
std::vector<uint8_t> Encode(int width, int height, const std::vector<uint8_t>& rgba);
/// Width and height from the image's header, without decoding its pixels; false for data that is not an
/// image.
bool ReadSize(const std::vector<uint8_t>& bytes, int& width, int& height);
/// The largest image Decode accepts: its header is checked before any pixel memory is taken.
constexpr int kMaxSide = 8192;
constexpr long long kMaxPixels = 16ll << 20;
/// Decodes PNG (or JPEG) bytes to RGBA8, rows top first; false for data that is not an image or is larger
/// than the limits above.
bool Decode(const std::vector<uint8_t>& bytes, int& width, int& height, std::vector<uint8_t>& rgba);

}  // namespace eng::png
