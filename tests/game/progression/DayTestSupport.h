#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/backend/EngineTypes.h"
#include "engine/core/World.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/AssetPaths.h"
#include "engine/scene/Resources.h"
#include "game/framework/FrameworkTypes.h"
#include "game/framework/GameManager.h"
#include "game/framework/PopUpManager.h"
#include "game/framework/UIManager.h"
#include "game/progression/DayTypes.h"
#include "game/services/ZelkCoreSDK.h"
#include "tests/support/TestWorld.h"

namespace game::test {

/// A fresh world with the day and wallet types, the preferences store in the world's own data folder,
/// and an empty assets root (no templates) unless a test writes one.
class DayTest : public ::testing::Test {
public:
    DayTest() {
        eng::RegisterEngineTypes();
        RegisterFrameworkTypes();
        RegisterDayTypes();
        eng::Assets::SetRoot(tw.dataDir() / "assets");
        eng::Resources::Clear();
        eng::AssetDatabase::Clear();
        eng::Preferences::Open(tw.dataDir() / eng::Preferences::kFileName);
        UIManager::ResetOpenCount();
        GameManager::isDayCompleted = false;
        PopUpManager::SetPopUpDisabled(false);
        ZelkCoreSDK::isInitialized = false;
    }
    ~DayTest() override {
        eng::Preferences::Close();
        eng::Assets::SetRoot(HOMEDAY_ASSETS_DIR);
        eng::Resources::Clear();
        eng::AssetDatabase::Clear();
        UIManager::ResetOpenCount();
        GameManager::isDayCompleted = false;
        ZelkCoreSDK::isInitialized = false;
    }

    /// Closes and reopens the store, as a restart of the game does.
    void RestartStore() {
        eng::Preferences::Save();
        eng::Preferences::Close();
        ASSERT_TRUE(eng::Preferences::Open(tw.dataDir() / eng::Preferences::kFileName));
    }

    eng::test::TestWorld tw;
};

}  // namespace game::test
