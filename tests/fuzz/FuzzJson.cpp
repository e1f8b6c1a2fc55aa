// Every loader reads its JSON through the bounded parser: the campaign file, the item states, remote
// values and the SDK settings as well as scenes, templates and data assets.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/JsonLimits.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto json = eng::ParseJson(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (json) (void)json->dump();
    return 0;
}
