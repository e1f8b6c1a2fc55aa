// Image bytes as a download or a cached campaign image hands them over.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/platform/Png.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(data, data + size);
    int w = 0, h = 0;
    eng::png::ReadSize(bytes, w, h);
    std::vector<uint8_t> rgba;
    if (eng::png::Decode(bytes, w, h, rgba) && rgba.size() != static_cast<size_t>(w) * h * 4)
        __builtin_trap();
    return 0;
}
