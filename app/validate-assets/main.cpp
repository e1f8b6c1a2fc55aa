#include <cstdio>

#include "app/setup/AppSetup.h"
#include "app/setup/GameAssetRules.h"
#include "app/validate-assets/AssetValidator.h"
#include "engine/core/Log.h"
#include "engine/scene/AssetPaths.h"

// Usage: validate-assets [ASSETS_DIR]. Exits 1 listing every error with its file and JSON path.
int main(int argc, char** argv) {
    if (argc > 1) eng::Assets::SetRoot(argv[1]);
    eng::Log::SetStderr(false);
    app::RegisterAllTypes();
    auto errors = app::ValidateAssets(app::GameAssetRules());
    for (auto& e : errors)
        std::printf("%s\n", e.c_str());
    if (!errors.empty()) {
        std::printf("%zu error(s)\n", errors.size());
        return 1;
    }
    std::printf("assets OK\n");
    return 0;
}
