// A scene file's objects, with templates from a small asset folder, built and dropped again.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/JsonLimits.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/AssetPaths.h"
#include "engine/scene/ObjectLoader.h"
#include "engine/scene/Resources.h"
#include "tests/fuzz/FuzzTypes.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::Log::SetStderr(false);
    eng::Assets::SetRoot(HOMEDAY_FUZZ_ASSETS);
    eng::fuzz::RegisterFuzzTypes();
    eng::AssetDatabase::Install();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto json = eng::ParseJson(std::string_view(reinterpret_cast<const char*>(data), size), error);
    // The checks run left to right, so "objects" is only indexed on a parsed root object that
    // contains it.
    if (!json || !json->is_object() || !json->contains("objects") || !(*json)["objects"].is_array()) return 0;
    eng::World world;
    {
        // The inner block ends the loader's life before the asset database is cleared, while the
        // world it works on still exists.
        eng::ObjectLoader loader(world, "fuzz.json");
        const auto& objects = (*json)["objects"];
        for (size_t i = 0; i < objects.size(); ++i)
            loader.Build(objects[i], nullptr, "objects[" + std::to_string(i) + "]");
        loader.Finish(false);
    }
    // The database is set up once per process, so clearing it after an input keeps loaded assets
    // from carrying over to the next one.
    eng::AssetDatabase::Clear();
    return 0;
}
