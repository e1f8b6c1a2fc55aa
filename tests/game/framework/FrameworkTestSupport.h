#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Screen.h"
#include "engine/scene/AssetPaths.h"
#include "engine/scene/Resources.h"
#include "engine/time/Time.h"
#include "engine/ui/UiTypes.h"
#include "game/framework/EventManager.h"
#include "game/framework/FrameworkTypes.h"
#include "game/framework/GameManager.h"
#include "game/framework/PopUpManager.h"
#include "game/framework/UIManager.h"
#include "game/interaction/InteractionTypes.h"
#include "game/minigames/MinigamesTypes.h"
#include "game/progression/ProgressionTypes.h"
#include "game/rewards/RewardsTypes.h"
#include "game/screens/UI_HUDTypes.h"
#include "tests/support/TestWorld.h"

namespace game::test {

/// Puts the process-wide statics back once the test's world, and the panel reports it makes while
/// it goes, are gone.
struct FrameworkStatics {
    ~FrameworkStatics() {
        eng::EventBase::SetLogRaises(false);
        eng::Assets::SetRoot(HOMEDAY_ASSETS_DIR);
        eng::Resources::Clear();
        UIManager::ResetOpenCount();
        eng::Screen::Reset();
    }
};

/// A fresh world with the game's types, the process-wide statics back at their start values, and
/// templates read from tests/fixtures/game/framework/assets (a panel named UI_PausePanel).
class FrameworkTest : public ::testing::Test, private FrameworkStatics {
public:
    FrameworkTest() {
        eng::RegisterRenderTypes();
        eng::RegisterUiTypes();
        RegisterFrameworkTypes();
        RegisterHudTypes();
        RegisterInteractionTypes();
        RegisterProgressionTypes();
        RegisterMinigamesTypes();
        RegisterRewardsTypes();
        eng::Screen::Reset();
        eng::Assets::SetRoot(eng::test::FixturePath("game/framework/assets"));
        eng::Resources::Clear();
        UIManager::ResetOpenCount();
        GameManager::isDayCompleted = false;
        PopUpManager::SetPopUpDisabled(false);
        PopUpManager::popupDelayTimer = 0;
    }
    /// The real gameplay scene, its templates still read from the fixture folder; that folder has no
    /// player, so the game manager's reference to it, which could not resolve, is left out.
    bool LoadGameplay() {
        std::ifstream in(std::string(HOMEDAY_ASSETS_DIR) + "/scenes/Gameplay.json");
        eng::Json scene = eng::Json::parse(in);
        for (eng::Json& object : scene["objects"])
            if (object.value("name", "") == "GameManager")
                object["components"][0].erase("PlayerReferenceManager");
        const auto path = tw.dataDir() / "Gameplay.json";
        std::ofstream(path) << scene.dump();
        return tw.LoadSceneFile(path.string());
    }
    eng::SceneObject* OpenPanel(CanvasType canvas = CanvasType::ScreenSpace) {
        return EventManager::UI::OpenPanel.Raise(UIPanels::UI_PausePanel, canvas).value_or(nullptr);
    }

    eng::test::TestWorld tw;
};

}  // namespace game::test
