#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/scene/Resources.h"
#include "game/framework/EventManager.h"
#include "game/household/HouseholdTypes.h"
#include "game/services/ZelkAnalyticsManager.h"
#include "tests/game/services/ZelkCoreWrapperTestFixture.h"

namespace game::test {

/// The shipped panel templates opened through the hub, over the ads facade whose rewarded answers the
/// test gives; design events and one-shot sounds recorded.
class ScreenGamePanelTest : public FacadeFixture {
public:
    using FacadeFixture::kit;
    using ServicesTest::tw;

    void SetUp() override {
        RegisterHouseholdTypes();
        eng::Layers::Load(std::string(HOMEDAY_ASSETS_DIR) + "/layers.json");
        StartKit();
        MakeFacade();
        kit->scripted = true;
        kit->loaded.insert(ZelkAdType::RewardedVideo);
        EventManager::UI::OpenPanel.Attach(this, [this](UIPanels panel, CanvasType) -> eng::SceneObject* {
            eng::SceneObject* made = eng::Resources::Instantiate(eng::EnumName(panel));
            if (made && onOpen) onOpen(*made);
            return made;
        });
        ZelkAnalyticsManager::OnLogDesignEvent.Attach(this, [this](std::string e) { design.push_back(e); });
    }
    void TearDown() override {
        EventManager::UI::OpenPanel.DetachOwner(this);
        ZelkAnalyticsManager::OnLogDesignEvent.DetachOwner(this);
        eng::Layers::Reset();
    }

    /// Answers the pending video: `earned` says whether it pays.
    void AnswerVideo(bool earned) {
        if (kit->reward) std::exchange(kit->reward, {})(earned);
        if (kit->shown) std::exchange(kit->shown, {})(true);
        tw.Step(2);
    }
    int VideosAsked(const std::string& placement) const { return kit->Count("R:" + placement); }
    int Designed(const std::string& event) const {
        return static_cast<int>(std::count(design.begin(), design.end(), event));
    }

    /// Runs on each opened panel before its opener initialises it.
    std::function<void(eng::SceneObject&)> onOpen;
    std::vector<std::string> design;
};

}  // namespace game::test
