// A data asset file read by the asset database, as the game reads assets/data/*.json.
#include <unistd.h>
#include <cstddef>
#include <cstdint>

#include <fstream>

#include "engine/core/Log.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/AssetPaths.h"
#include "tests/fuzz/FuzzTypes.h"

namespace {
std::filesystem::path g_root;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::Log::SetStderr(false);
    // The process id keeps fuzzers running side by side from overwriting each other's files.
    g_root = std::filesystem::temp_directory_path() / ("homeday-fuzz-assets-" + std::to_string(getpid()));
    std::filesystem::create_directories(g_root / "data");
    // An asset to name, so references between assets are read too.
    std::filesystem::copy_file(std::filesystem::path(HOMEDAY_FUZZ_ASSETS) / "data" / "Kept.json",
                               g_root / "data" / "Kept.json",
                               std::filesystem::copy_options::overwrite_existing);
    // The root is set and the types are registered before the database is installed and any asset
    // is loaded.
    eng::Assets::SetRoot(g_root);
    eng::fuzz::RegisterFuzzTypes();
    eng::AssetDatabase::Install();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    {
        // The inner block closes the stream, so the whole input is on disk before Load opens the
        // file.
        std::ofstream out(g_root / "data" / "fuzz.json", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    // Errors are collected and ignored: malformed input is expected, and only a crash counts as a
    // finding.
    std::vector<std::string> errors;
    eng::AssetDatabase::Load("fuzz", errors);
    // Drops what this input loaded, so the next one starts from an empty database.
    eng::AssetDatabase::Clear();
    return 0;
}
