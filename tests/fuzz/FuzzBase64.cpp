// Base64 text as the campaign cache stores images; what decodes must survive a round trip.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/platform/Base64.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    if (auto bytes = eng::base64::Decode(text)) {
        auto again = eng::base64::Decode(eng::base64::Encode(*bytes));
        if (!again || *again != *bytes) __builtin_trap();
    }
    return 0;
}
