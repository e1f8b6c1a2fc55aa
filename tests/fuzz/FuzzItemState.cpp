// The customisation item states as the preferences keep them: whatever reads must write back to the
// same document.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "game/framework/UtilityClass.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::Log::SetStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    game::PlayerSaveData read;
    if (!game::UtilityClass::Parse(text, read)) return 0;
    game::PlayerSaveData again;
    if (!game::UtilityClass::Parse(game::UtilityClass::Serialize(read), again)) __builtin_trap();
    if (again.items.size() != read.items.size()) __builtin_trap();
    for (size_t i = 0; i < read.items.size(); ++i)
        if (again.items[i].itemId != read.items[i].itemId || again.items[i].state != read.items[i].state)
            __builtin_trap();
    return 0;
}
