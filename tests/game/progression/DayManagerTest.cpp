/*
 * Sets a saved day index or a list of days, raises the static day events or steps the world, and
 * checks which day starts, what is stored and what listeners hear. The manager is wired before its
 * first frame, because that frame may already start a day. Recorders are attached before the raise
 * or step they watch. Events, the preferences store and the game flags are global, so the loops
 * that build a manager per case reset the events first and destroy the manager at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "game/framework/EventManager.h"
#include "game/progression/DayData.h"
#include "game/progression/DayManager.h"
#include "game/progression/ExperienceData.h"
#include "game/progression/TaskManager.h"
#include "game/services/ZelkAnalyticsManager.h"
#include "tests/game/progression/DayTestSupport.h"

namespace game::test {
namespace {

using eng::Preferences;
using Day = EventManager::Day;

// Without a closing cutscene by default, so that completing the day finishes it at once.
std::shared_ptr<DayData> MakeDay(int number, CutScene finish = CutScene::None) {
    auto day = std::make_shared<DayData>();
    day->dayNumber = number;
    day->finishScene = finish;
    return day;
}

// Adds a manager factory and a log of day starts to the DayTest world. A test that wants starts
// logged calls RecordDayStarts itself, and again after each ResetAll, which drops the handler.
class DayManagerTest : public DayTest {
public:
    /// A day manager over days numbered 1, 2, 3 (or the given days), before its first frame.
    DayManager& AddManager(std::vector<std::shared_ptr<DayData>> days = {MakeDay(1), MakeDay(2),
                                                                         MakeDay(3)}) {
        eng::SceneObject* obj = tw.world().CreateObject("DayManager");
        auto* manager = obj->AddComponent<DayManager>();
        // Filled in after AddComponent but before any step, so the list is there when the first
        // frame looks for a day.
        manager->daysData = std::move(days);
        return *manager;
    }
    /// Records the number of every day that starts.
    void RecordDayStarts() {
        // The handler reads the number straight from the day, so a start must carry a day that
        // isn't null.
        Day::OnDayStart.Attach(&started,
                               [this](std::shared_ptr<DayData> d) { started.push_back(d->dayNumber); });
    }
    // Kept in order and with repeats, so a day played twice appears twice. Loops over cases clear
    // it themselves.
    std::vector<int> started;
};

// The stored index keeps counting up and only the lookup wraps. With three days, a saved 7 gives 7
// % 3 = 1, the second day, and finishing it stores 8. A saved -5 is read as 0, so day 1 is played
// and 1 is stored.
TEST_F(DayManagerTest, SavedIndex_PicksTheDayWrappingAroundAndReadsBelowZeroAsZero) {
    struct Case {
        int saved;
        int dayNumber;
        int savedAfterFinish;
    } cases[] = {{0, 1, 1}, {2, 3, 3}, {3, 1, 4}, {7, 2, 8}, {-1, 1, 1}, {-5, 1, 1}};
    DayManager& manager = AddManager();
    RecordDayStarts();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        started.clear();
        // One manager serves all the cases and the world is never stepped, so it has to read the
        // key afresh on each event and the only start comes from StartDay.
        Preferences::SetInt(DayManager::kCurrentDayKey, c.saved);
        EXPECT_EQ(Day::GetDayNum.Raise(), c.dayNumber);
        Day::StartDay.Raise();
        // Comparing the whole vector also catches a day that starts twice.
        ASSERT_EQ(started, std::vector<int>{c.dayNumber});
        ASSERT_TRUE(manager.currentDayData);
        EXPECT_EQ(manager.currentDayData->dayNumber, c.dayNumber);
        // An unanswered event becomes null here, which can't match the day just asserted to be
        // set.
        EXPECT_EQ(Day::GetCurrentDay.Raise().value_or(nullptr), manager.currentDayData);
        manager.FinishDay();
        // The fallback -99 equals none of the expected values, so a key that was never written
        // shows up as a failure.
        EXPECT_EQ(Preferences::GetInt(DayManager::kCurrentDayKey, -99), c.savedAfterFinish);
    }
}

// DayIndex wraps a negative value from the end of the list, unlike the manager, which reads a
// negative saved index as 0. In C++ -4 % 3 is -1, so the result has to be lifted by the count to
// give 2. A count of 0 must return 0, since a remainder by zero is undefined.
TEST_F(DayManagerTest, DayIndex_IsNeverNegative) {
    struct Case {
        int saved, count, index;
    } cases[] = {{0, 3, 0}, {4, 3, 1}, {-1, 3, 2}, {-3, 3, 0}, {-4, 3, 2}, {5, 0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(DayManager::DayIndex(c.saved, c.count), c.index) << c.saved << " of " << c.count;
}

// Step starts day 1, then each round completes a day and starts the next. The index goes from 0 to
// 3, and 3 % 3 = 0 picks day 1 again, which must report the number 1 and not 4.
TEST_F(DayManagerTest, ThreeFinishedDays_PlayTheFirstDayAgainWithItsOwnNumber) {
    // The fixture clears this flag both before and after a test, so setting it here doesn't leak
    // into others.
    ZelkCoreSDK::isInitialized = true;
    std::vector<std::string> design;
    std::vector<ProgressionEventParamters> progression;
    // Both listeners go on before the step below, because day 1 starts in it and its first events
    // would otherwise be missed.
    ZelkAnalyticsManager::OnLogDesignEvent.Attach(&design, [&](std::string e) { design.push_back(e); });
    ZelkAnalyticsManager::OnLogProgressionEvent.Attach(
        &progression, [&](ProgressionEventParamters p) { progression.push_back(p); });
    AddManager();
    RecordDayStarts();
    tw.Step();
    for (int i = 0; i < 3; ++i) {
        // DayCompleted moves the index on and StartDay then reads it, so the order matters. No
        // time passes in the loop, so a next day that the manager delays by itself can't add a
        // start.
        Day::DayCompleted.Raise();
        Day::StartDay.Raise();
    }
    EXPECT_EQ(started, (std::vector<int>{1, 2, 3, 1}));
    EXPECT_EQ(Preferences::GetInt(DayManager::kCurrentDayKey, -1), 3);
    EXPECT_EQ(Day::GetDayNum.Raise(), 1);
    // A fatal check, because the lines below index into the vector. Only the first two entries and
    // the last are pinned, which leaves room for other events between them.
    ASSERT_GE(design.size(), 3u);
    EXPECT_EQ(design.front(), "Gameplay:Day1:Start");
    EXPECT_EQ(design[1], "Gameplay:Day1:Complete");
    EXPECT_EQ(design.back(), "Gameplay:Day1:Start");
    ASSERT_GE(progression.size(), 2u);
    EXPECT_EQ(progression[0].status, ZelkProgressionStatus::Start);
    EXPECT_EQ(progression[0].progression2, "Mom");
    EXPECT_EQ(progression[0].progression3, "Day1");
    // A start carries no score, while the completion of day 1 reports 1.
    EXPECT_FALSE(progression[0].score.has_value());
    EXPECT_EQ(progression[1].status, ZelkProgressionStatus::Complete);
    EXPECT_EQ(progression[1].score, 1);
}

// An unanswered tutorial question counts as no tutorial, so only an explicit false holds the day
// back.
TEST_F(DayManagerTest, FirstFrame_StartsTheDayUnlessTheTutorialIsAnsweredUnfinished) {
    struct Case {
        const char* name;
        std::optional<bool> tutorialDone;
        bool starts;
    } cases[] = {{"no tutorial", std::nullopt, true},
                 {"tutorial done", true, true},
                 {"tutorial running", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This strips the tutorial answer of the previous case along with the recorder. The
        // manager is created afterwards, since a later reset would strip its handlers too.
        eng::EventBase::ResetAll();
        started.clear();
        RecordDayStarts();
        if (c.tutorialDone)
            EventManager::TutorialOnboarding::IsTutorialCompleted.Attach(&started,
                                                                         [&] { return *c.tutorialDone; });
        DayManager& manager = AddManager();
        tw.Step();
        EXPECT_EQ(started.size(), c.starts ? 1u : 0u);
        tw.world().DestroyImmediate(&manager.gameObject());
    }
}

// The fake player keeps the completion callback instead of calling it, so the state during the
// cutscene can be checked before the test ends it by hand. The day must finish exactly once on
// each route, taking the index from 0 to 1.
TEST_F(DayManagerTest, ClosingCutscene_FinishesTheDayWhenItEndsOrAtOnceWhenNobodyPlaysIt) {
    struct Case {
        const char* name;
        CutScene finish;
        bool canShow;
        bool player;
        // True only where a cutscene is really requested: the cash bar is then hidden and the day
        // stays unfinished until the callback runs.
        bool hiddenDuring;
    } cases[] = {
        {"no cutscene player", CutScene::Cooking, true, false, false},
        {"cutscene played", CutScene::Cooking, true, true, true},
        {"day without cutscene", CutScene::None, true, true, false},
        {"cutscenes switched off", CutScene::Cooking, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::EventBase::ResetAll();
        // ResetAll touches events only, so the index left at 1 by the previous case has to be put
        // back.
        Preferences::SetInt(DayManager::kCurrentDayKey, 0);
        DayManager& manager = AddManager({MakeDay(1, c.finish)});
        manager.canShowCutScene = c.canShow;
        eng::SceneObject* bar = tw.world().CreateObject("Cash");
        manager.cashBar = bar;
        Callback pending;
        std::vector<CutScene> requested;
        // With no handler attached nobody would ever call back, so the manager has to notice this
        // and finish the day itself.
        if (c.player)
            EventManager::CutScene::StartCutScene.Attach(&requested, [&](CutScene s, Callback done) {
                requested.push_back(s);
                pending = std::move(done);
            });
        tw.Step();
        Day::DayCompleted.Raise();
        if (c.hiddenDuring) {
            EXPECT_EQ(requested, std::vector<CutScene>{c.finish});
            EXPECT_FALSE(bar->activeSelf());
            EXPECT_EQ(Preferences::GetInt(DayManager::kCurrentDayKey, -1), 0)
                << "finished before the cutscene";
            // Fatal, because the next line calls it.
            ASSERT_TRUE(pending);
            pending();
        } else {
            EXPECT_TRUE(requested.empty());
        }
        // Checked on both routes: the bar is either shown again or was never hidden for good.
        EXPECT_TRUE(bar->activeSelf());
        EXPECT_EQ(Preferences::GetInt(DayManager::kCurrentDayKey, -1), 1);
        tw.world().DestroyImmediate(&manager.gameObject());
        tw.world().DestroyImmediate(bar);
    }
}

// The manager first asks the panel system through OpenPanel. The next day follows by itself only
// when no panel can appear, either because the handler returned null or because there is neither a
// handler nor a template. Otherwise the game waits at the panel.
TEST_F(DayManagerTest, EndOfDayPanel_WhenItCannotOpenTheNextDayStartsThreeSecondsLater) {
    struct Case {
        const char* name;
        bool answered;
        bool panelCreated;
        bool templateExists;
        bool nextDay;
    } cases[] = {
        {"panel opened", true, true, true, false},
        {"panel system finds no template", true, false, false, true},
        {"no panel system, no template", false, false, false, true},
        {"no panel system, template exists", false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::EventBase::ResetAll();
        // Clearing the resources and deleting the folder belong together, so that the template
        // written for one case isn't found by the next.
        eng::Resources::Clear();
        std::filesystem::remove_all(tw.dataDir() / "assets");
        if (c.templateExists) {
            std::filesystem::create_directories(tw.dataDir() / "assets/resources");
            // The temporary stream closes at the end of the statement, so the file is complete
            // before the manager looks for it.
            std::ofstream(tw.dataDir() / "assets/resources/UI_LevelComplete.json")
                << R"({"name": "UI_LevelComplete"})";
        }
        Preferences::SetInt(DayManager::kCurrentDayKey, 0);
        eng::SceneObject* panel = tw.world().CreateObject("UI_LevelComplete");
        std::vector<UIPanels> opened;
        if (c.answered)
            EventManager::UI::OpenPanel.Attach(&opened, [&](UIPanels p, CanvasType) -> eng::SceneObject* {
                opened.push_back(p);
                return c.panelCreated ? panel : nullptr;
            });
        DayManager& manager = AddManager();
        started.clear();
        RecordDayStarts();
        tw.Step();
        ASSERT_EQ(started, std::vector<int>{1});
        // Set by hand so that the false expected below shows that it was cleared on the way to the
        // next day.
        GameManager::isDayCompleted = true;
        Day::DayCompleted.Raise();
        if (c.answered) {
            EXPECT_EQ(opened, std::vector<UIPanels>{UIPanels::UI_LevelComplete});
        }
        // 2.9 s and then 0.2 s more put the two checks on either side of the 3 s delay.
        tw.StepSeconds(2.9f);
        EXPECT_EQ(started.size(), 1u);
        tw.StepSeconds(0.2f);
        if (c.nextDay) {
            EXPECT_EQ(started, (std::vector<int>{1, 2}));
            EXPECT_FALSE(GameManager::isDayCompleted);
            EXPECT_TRUE(tw.log().Saw("UI_LevelComplete"));
        } else {
            EXPECT_EQ(started.size(), 1u);
        }
        tw.world().DestroyImmediate(&manager.gameObject());
        tw.world().DestroyImmediate(panel);
    }
}

// The lookup goes by day number and not by index: saved 0 is day 1 and gives 20, saved 2 is day 3
// and gives 35. Day 2 has no entry and so falls back to 50, as does a manager without rules.
TEST_F(DayManagerTest, TaskCompletionXP_ReachesTheTaskManagerWithTheDaysEntryOrFifty) {
    auto rules = std::make_shared<ExperienceData>();
    rules->taskCompletionExpPerDay = {{1, 20}, {3, 35}};
    struct Case {
        int saved;
        bool withRules;
        int xp;
    } cases[] = {{0, true, 20}, {1, true, 50}, {2, true, 35}, {0, false, 50}};
    DayManager& manager = AddManager();
    EXPECT_EQ(manager.GetTaskCompletionXP(), 50) << "before any day";
    for (const Case& c : cases) {
        manager.experienceData = c.withRules ? rules : nullptr;
        Preferences::SetInt(DayManager::kCurrentDayKey, c.saved);
        // Called directly, so the day and its XP are refreshed from the new index without raising
        // StartDay.
        manager.SetCurrentDay();
        // The hook is a static callable, so it is checked before it is called.
        ASSERT_TRUE(TaskManager::taskCompletionXP);
        EXPECT_EQ(TaskManager::taskCompletionXP(), c.xp) << "day index " << c.saved;
    }
    manager.gameObject().SetActive(false);
    EXPECT_FALSE(TaskManager::taskCompletionXP) << "the task manager must not ask a disabled day manager";
}

// DayIndex returns 0 for an empty list, which is no valid position in it, so the manager has to
// test for emptiness before it looks up a day. Both ways to start a day are tried, the first frame
// and StartDay.
TEST_F(DayManagerTest, EmptyDayList_IsLoggedAndStartsNothing) {
    DayManager& manager = AddManager({});
    RecordDayStarts();
    tw.Step();
    Day::StartDay.Raise();
    EXPECT_TRUE(started.empty());
    EXPECT_EQ(Day::GetDayNum.Raise(), 0);
    EXPECT_FALSE(Day::GetCurrentDay.Raise().value_or(nullptr));
    EXPECT_TRUE(tw.log().Saw("daysData is empty"));
    EXPECT_EQ(manager.GetTotalTasks(), 0);
}

}  // namespace
}  // namespace game::test
