/*
 * Drives the XP controller through its static events and checks what comes out in its fields, the
 * bar's widgets, the saved preferences and the recorded sounds and design events. Tests start with
 * Add(), which wires a bar to a fresh controller, and then step the world past the waits for
 * level-ups, cooldowns and bar movement. Two tests go on to tap the bar's button, once for opening
 * the road and once for ending its tutorial. Handlers that capture a test's locals are removed
 * before that test returns.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include "engine/core/World.h"
#include "engine/platform/Preferences.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/GameManager.h"
#include "game/framework/PopUpManager.h"
#include "game/framework/UIManager.h"
#include "game/progression/ExperienceController.h"
#include "game/progression/ExperienceData.h"
#include "game/progression/ExperienceUI.h"
#include "tests/game/progression/OnboardingTestSupport.h"

namespace game::test {
namespace {

using E = EventManager::Experience;

// The widget pointers are null until Add() runs and refer to the bar of the latest call. The world
// owns the objects behind them.
class ExperienceTest : public OnboardingTest {
public:
    /// A controller over `table` with a bar of fill, texts and button, once the bar shows the loaded values.
    ExperienceController& Add(std::vector<LevelExperience> table = {}) {
        // An empty table is a valid setup: each requirement then comes from the formula, level *
        // 25 + 100.
        data = std::make_shared<ExperienceData>();
        data->levelPerXP = std::move(table);
        eng::SceneObject* bar = tw.world().CreateObject("XpBar");
        ui = bar->AddComponent<ExperienceUI>();
        fill = tw.world().CreateObject("Fill")->AddComponent<eng::Image>();
        progress = tw.world().CreateObject("Progress")->AddComponent<eng::Text>();
        level = tw.world().CreateObject("Level")->AddComponent<eng::Text>();
        button = bar->AddComponent<eng::Button>();
        ui->fillBar = eng::Ref<eng::Image>(fill);
        ui->progressText = eng::Ref<eng::Text>(progress);
        ui->levelText = eng::Ref<eng::Text>(level);
        ui->panelButton = eng::Ref<eng::Button>(button);
        ui->xpBar = eng::Ref<eng::SceneObject>(bar);
        // Re-enabled so it attaches to the button it has just been given.
        ui->SetEnabled(false);
        ui->SetEnabled(true);
        // Created after the bar is fully wired, so the first values the controller sends have
        // widgets to land in.
        auto* c = tw.world().CreateObject("ExperienceController")->AddComponent<ExperienceController>();
        c->experienceData = data;
        c->experienceUI = eng::Ref<ExperienceUI>(ui);
        tw.StepSeconds(0.3f);
        return *c;
    }

    std::shared_ptr<ExperienceData> data;
    ExperienceUI* ui = nullptr;
    eng::Image* fill = nullptr;
    eng::Text* progress = nullptr;
    eng::Text* level = nullptr;
    eng::Button* button = nullptr;
};

// Level 3 is the row that tells the table from the formula: the table says 60, where the formula
// would give 3 * 25 + 100 = 175. Level 2 gives 150 either way, and levels 1, 4 and 10 are not in
// the table.
TEST_F(ExperienceTest, Requirement_ComesFromTheTableOrLevelTimes25Plus100) {
    struct Case {
        int level, required;
    } cases[] = {{1, 125}, {4, 200}, {2, 150}, {3, 60}, {10, 350}};
    ExperienceController& c = Add({{2, 150}, {3, 60}});
    for (const Case& k : cases) {
        EXPECT_EQ(c.GetRequiredExpForLevel(k.level), k.required) << k.level;
        // The query takes no level and answers for the current one, so the level is set before it
        // is raised.
        c.currentLevel = k.level;
        EXPECT_EQ(E::GetTargetXP.Raise(), k.required) << "the query agrees with the bar at " << k.level;
    }
}

// The two gains make 130 against a requirement of 125 for level 1. The level-up takes 125 away and
// leaves 5, shown against level 2's requirement of 2 * 25 + 100 = 150.
TEST_F(ExperienceTest, LevelUp_TwoSecondsAfterTheRequirementCarriesTheSurplusAndSavesBoth) {
    ExperienceController& c = Add();
    E::AddExperience.Raise(120);
    E::AddExperience.Raise(10);
    tw.StepSeconds(0.5f);
    EXPECT_EQ(progress->text(), "125/125") << "the text never reads above the requirement";
    EXPECT_EQ(c.currentLevel, 1);
    EXPECT_EQ(eng::Preferences::GetInt(ExperienceController::ExperienceKey, 0), 130)
        << "until the level-up the saved XP is above the requirement";
    // Brings the time since the last gain to 2.1 s, just past the 2 s wait.
    tw.StepSeconds(1.6f);
    EXPECT_EQ(c.currentLevel, 2);
    EXPECT_EQ(c.currentExp, 5);
    EXPECT_EQ(level->text(), "2");
    EXPECT_EQ(progress->text(), "5/150");
    EXPECT_EQ(Sounds(SoundEffect::XpLevelUp), 1);
    EXPECT_EQ(Designs("Gameplay:XpSystem:LevelUp:2"), 1);
    EXPECT_EQ(eng::Preferences::GetInt(ExperienceController::LevelKey, 0), 2);
    EXPECT_EQ(eng::Preferences::GetInt(ExperienceController::ExperienceKey, 0), 5);
    EXPECT_EQ(eng::Preferences::GetInt(ExperienceController::PendingRewardKey, 0), 1);

    // A new controller reads what was saved.
    RestartStore();
    // `c` must not be used after this. The old controller goes before the new one is added, so
    // that two of them do not react to the same events; the old bar stays, while the fixture's
    // pointers move to the new one.
    tw.world().Destroy(&c.gameObject());
    ExperienceController& again = Add();
    EXPECT_EQ(again.currentLevel, 2);
    EXPECT_EQ(again.currentExp, 5);
}

// 100 - 50 leaves 50 at level 2, which already covers the 40 needed there. The level still stays
// at 2 for the rest of the 5 s, because the check runs on a gain and not after a level-up. One
// more point makes 51, and 51 - 40 = 11 is carried to level 3.
TEST_F(ExperienceTest, LevelUp_RaisesOneLevelAndWaitsForTheNextGainWhenTheCarryIsEnough) {
    ExperienceController& c = Add({{1, 50}, {2, 40}});
    E::AddExperience.Raise(100);
    tw.StepSeconds(5.f);
    EXPECT_EQ(c.currentLevel, 2);
    EXPECT_EQ(c.currentExp, 50);
    E::AddExperience.Raise(1);
    tw.StepSeconds(2.1f);
    EXPECT_EQ(c.currentLevel, 3);
    EXPECT_EQ(c.currentExp, 11);
}

// The gain of 5 comes 1.5 s into the wait. At 3.0 s only 1.5 s have passed since it, so the level
// holds; at 3.6 s it is 2.1 s and the level rises with 65 - 50 = 15 left. The single design event
// shows that the first wait was replaced and did not fire as well.
TEST_F(ExperienceTest, LevelUp_AGainInsideTheWaitMovesItOnWithTheNewSurplus) {
    ExperienceController& c = Add({{1, 50}});
    E::AddExperience.Raise(60);
    tw.StepSeconds(1.5f);
    E::AddExperience.Raise(5);
    tw.StepSeconds(1.5f);
    EXPECT_EQ(c.currentLevel, 1) << "the second gain restarted the 2 s wait";
    tw.StepSeconds(0.6f);
    EXPECT_EQ(c.currentLevel, 2);
    EXPECT_EQ(c.currentExp, 15);
    EXPECT_EQ(Designs("Gameplay:XpSystem:LevelUp:2"), 1);
}

// A counted action gives 5 XP. The mug's three events give 5 in all, the book and the table bring
// 15, and after the cooldown the mug and the table bring 25. That stays below the 125 of level 1,
// so no level-up disturbs the sums.
TEST_F(ExperienceTest, PropAndObjectXP_EachKindOncePerCooldownPickUpsAndDropsSharingOne) {
    ExperienceController& c = Add();
    E::AddPickUpExperience.Raise(ItemType::EmptyMug);
    E::AddPickUpExperience.Raise(ItemType::EmptyMug);
    E::AddDropUpExperience.Raise(ItemType::EmptyMug);
    EXPECT_EQ(c.currentExp, 5) << "pick-up, pick-up and drop of one kind within 15 s";
    E::AddPickUpExperience.Raise(ItemType::Book);
    E::AddInteractExperience.Raise(InteractionTarget::DiningTable);
    E::AddInteractExperience.Raise(InteractionTarget::DiningTable);
    EXPECT_EQ(c.currentExp, 15) << "another prop kind and an object kind each count once";
    // Just over the 15 s cooldown, counted from the actions above, which all happened without a
    // step between them.
    tw.StepSeconds(15.5f);
    E::AddDropUpExperience.Raise(ItemType::EmptyMug);
    E::AddInteractExperience.Raise(InteractionTarget::DiningTable);
    EXPECT_EQ(c.currentExp, 25) << "after the cooldown the kinds give XP again";
}

// Level 4 stands before level 3 in this table on purpose. The walk ends at the entry for 4, so the
// 200 of level 3 is not added and the total is 257, not 457.
TEST_F(ExperienceTest, TotalXP_AddsTheLevelsBelowTheCurrentOneInTableOrder) {
    ExperienceController& c = Add({{1, 100}, {2, 150}, {4, 300}, {3, 200}});
    c.currentLevel = 4;
    c.currentExp = 7;
    EXPECT_EQ(E::GetTotalXP.Raise(), 100 + 150 + 7) << "the walk stops at the first level not below 4";
    EXPECT_EQ(E::GetCurrentLvl.Raise(), 4);
    EXPECT_EQ(E::GetCurrentXP.Raise(), 7);
}

// The text shows 0/0 although 10 XP were passed, because the shown XP is capped at the
// requirement.
TEST_F(ExperienceTest, Bar_ARequirementOfZeroShowsAFullBarInsteadOfDividingByIt) {
    Add();
    ui->UpdateProgress(3, 10, 0, false);
    // A full bar takes ten seconds at a tenth per second, so twelve are enough to reach the end.
    tw.StepSeconds(12.f);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 1.f);
    EXPECT_EQ(progress->text(), "0/0");
}

// The target is 50 / 100 = 0.5. After 4.5 s the fill is near 0.45, and after 5.2 s it has reached
// the target and stops there.
TEST_F(ExperienceTest, Bar_FillsAtATenthPerSecondAndJumpsBackAfterALevelUp) {
    Add();
    ui->UpdateProgress(1, 50, 100, false);
    tw.StepSeconds(4.5f);
    EXPECT_GT(fill->fillAmount(), 0.3f);
    EXPECT_LT(fill->fillAmount(), 0.5f) << "half a bar takes five seconds";
    tw.StepSeconds(0.7f);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.5f);
    // With the last argument true the fill goes straight to 10 / 100 = 0.1. One step is enough,
    // where the usual speed would still show it close to 0.5.
    ui->UpdateProgress(2, 10, 100, true);
    tw.Step();
    EXPECT_NEAR(fill->fillAmount(), 0.1f, 1e-4f);
}

// Each blocked row differs from the free one in a single condition, so a failure names the check
// that broke. With no answer to the onboarding query the tap still opens the road; only an
// explicit false blocks it.
TEST_F(ExperienceTest, Tap_OpensTheRoadOnlyWithNoPanelOpenTheDayRunningAndTheOnboardingNotUnfinished) {
    struct Case {
        const char* name;
        bool panelOpen, dayCompleted;
        std::optional<bool> onboardingDone;
        bool opens;
    } cases[] = {
        {"free", false, false, true, true},
        {"onboarding unanswered", false, false, std::nullopt, true},
        {"a panel open", true, false, true, false},
        {"the day completed", false, true, true, false},
        {"onboarding unfinished", false, false, false, false},
    };
    Add();
    std::filesystem::create_directories(tw.dataDir() / "assets/resources");
    // The pause panel needs a template to load from, so a minimal one is written into the test's
    // own data directory.
    std::ofstream(tw.dataDir() / "assets/resources/UI_PausePanel.json") << R"({"name": "UI_PausePanel"})";
    auto* panels = tw.world().CreateObject("UIManager")->AddComponent<UIManager>();
    std::vector<UIPanels> opened;
    // Records the request and returns no object, so a tap that opens the road does not load a real
    // panel.
    EventManager::UI::OpenPanel.Attach(this, [&](UIPanels p, CanvasType) -> eng::SceneObject* {
        opened.push_back(p);
        return nullptr;
    });
    for (const Case& k : cases) {
        opened.clear();
        // Removes the previous row's answer. A row without a value then leaves the query with no
        // handler at all.
        EventManager::TutorialOnboarding::IsTutorialCompleted.Reset();
        if (k.onboardingDone)
            EventManager::TutorialOnboarding::IsTutorialCompleted.Attach(this,
                                                                         [&k] { return *k.onboardingDone; });
        // The open count is static and a row before may have raised it, so it starts from zero
        // here.
        UIManager::ResetOpenCount();
        if (k.panelOpen) {
            ASSERT_TRUE(panels->LoadPanel(UIPanels::UI_PausePanel, CanvasType::Overlay));
        }
        GameManager::isDayCompleted = k.dayCompleted;
        // Set before the tap so that the result shows both ways: a tap that opens the road clears
        // the pending reward, and a refused one leaves it at 1.
        eng::Preferences::SetInt(ExperienceController::PendingRewardKey, 1);
        button->onPointerDown.Invoke();
        EXPECT_EQ(opened.size(), k.opens ? 1u : 0u) << k.name;
        EXPECT_EQ(eng::Preferences::GetInt(ExperienceController::PendingRewardKey, 0), k.opens ? 0 : 1)
            << k.name;
    }
    // Both handlers refer to locals of this test, `opened` and the row `k`, and must not outlive
    // them.
    EventManager::UI::OpenPanel.DetachOwner(this);
    EventManager::TutorialOnboarding::IsTutorialCompleted.Reset();
}

// 12 XP against a requirement of 10 gives level 2 with 2 left. Later 200 more make 202, above the
// 150 of level 2, so a second level-up does happen and the pointer count of 1 proves that the
// tutorial stayed away.
TEST_F(ExperienceTest, RoadTutorial_ALevelUpLiftsTheBarAndPointsAtItUntilItIsTapped) {
    ExperienceController& c = Add({{1, 10}});
    eng::SceneObject* overlay = tw.world().CreateObject("Overlay");
    overlay->SetActive(false);
    ui->overlay = eng::Ref<eng::SceneObject>(overlay);
    int pointers = 0, hides = 0, inputOff = 0, inputOn = 0;
    EventManager::TutorialOnboarding::ShowPointer.Attach(this, [&](eng::Transform* t) {
        ++pointers;
        EXPECT_EQ(t, &fill->transform());
    });
    EventManager::TutorialOnboarding::HidePointer.Attach(this, [&] { ++hides; });
    EventManager::InputEvents::DisableInput.Attach(this, [&] { ++inputOff; });
    EventManager::InputEvents::EnableInput.Attach(this, [&] { ++inputOn; });
    E::AddExperience.Raise(12);
    tw.StepSeconds(2.1f);
    ASSERT_EQ(c.currentLevel, 2);
    EXPECT_TRUE(overlay->activeSelf());
    EXPECT_TRUE(PopUpManager::PopUpDisabled());
    EXPECT_EQ(pointers, 1);
    EXPECT_EQ(inputOff, 1);
    // The bar gets a canvas with its own sorting, which lets it draw above the overlay, and a
    // raycaster, without which a nested canvas would not receive the tap.
    auto* canvas = ui->gameObject().GetComponent<eng::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->overrideSorting);
    EXPECT_NE(ui->gameObject().GetComponent<eng::GraphicRaycaster>(), nullptr);

    button->onPointerDown.Invoke();
    // The added canvas is checked after a step, once its removal has taken effect.
    tw.Step();
    EXPECT_FALSE(overlay->activeSelf());
    EXPECT_FALSE(PopUpManager::PopUpDisabled());
    EXPECT_EQ(hides, 1);
    EXPECT_EQ(inputOn, 1);
    EXPECT_EQ(ui->gameObject().GetComponent<eng::Canvas>(), nullptr);
    EXPECT_EQ(eng::Preferences::GetInt(ExperienceController::TutorialKey, 0), 1);
    EXPECT_EQ(Designs("Gameplay:UI:XpRoad:Tutorial:End"), 1);

    // Done once: the next level-up leaves the HUD alone.
    E::AddExperience.Raise(200);
    tw.StepSeconds(2.1f);
    EXPECT_EQ(c.currentLevel, 3);
    EXPECT_EQ(pointers, 1);
    // These handlers capture the local counters by reference, so they are dropped before the
    // counters go out of scope.
    for (eng::EventBase* e : std::initializer_list<eng::EventBase*>{
             &EventManager::TutorialOnboarding::ShowPointer, &EventManager::TutorialOnboarding::HidePointer,
             &EventManager::InputEvents::DisableInput, &EventManager::InputEvents::EnableInput})
        e->Reset();
}

}  // namespace
}  // namespace game::test
