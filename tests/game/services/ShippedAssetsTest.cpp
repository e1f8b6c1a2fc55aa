/*
 * Runs the asset validator over the registered types and keeps only errors that mention Bootstrap
 * or ZelkCoreSettings, so errors from other assets do not fail it.
 */
#include "app/setup/AppSetup.h"
#include "app/validate-assets/AssetValidator.h"
#include "tests/game/services/ServicesTestSupport.h"

namespace game::test {
namespace {

using ShippedAssets = ServicesTest;

TEST_F(ShippedAssets, BootstrapSceneAndSettingsValidate) {
    app::RegisterAllTypes();
    std::vector<std::string> ours;
    for (const auto& e : app::ValidateAssets())
        if (e.find("Bootstrap") != std::string::npos || e.find("ZelkCoreSettings") != std::string::npos)
            ours.push_back(e);
    // The message is built only on failure, so front() is not called on an empty vector.
    EXPECT_TRUE(ours.empty()) << ours.front();
}

}  // namespace
}  // namespace game::test
