/*
 * Tests the XP road: a level bar, a row of rewards placed at rising XP totals, and a button that
 * adds XP for a video. Opening the road fills both bars up to the answered readings, and a locked
 * reward is granted as the fill passes it, with a pause before going on. The tests supply the
 * readings, level table and rewards, which must be in place before the first frame. Bad data
 * should leave the road without entries and a message in the log.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/scene/Resources.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/UserPrefs.h"
#include "game/progression/ExperienceController.h"
#include "game/progression/ExperienceData.h"
#include "game/progression/ProgressionTypes.h"
#include "game/rewards/UI_XpRoad.h"
#include "game/rewards/XpRewardData.h"
#include "game/rewards/XpRewardItem.h"
#include "tests/game/rewards/OfferTestSupport.h"

namespace game::test {
namespace {

/// What the experience keeper answers; an empty value leaves that query unanswered.
struct Experience {
    std::optional<int> total, level, current, target;
};

/// The shipped road template with a level table and rewards made here: levels need 100, 150, 200 ...,
/// reward n is "Item<n>"; the test answers the experience queries and watches the grants.
class XpRoadTest : public OfferFixture {
protected:
    XpRoadTest() { RegisterProgressionTypes(); }
    ~XpRoadTest() override {
        // The four queries share one type, so a single loop can release them; they are static and
        // their handlers capture this.
        for (auto* q : {&EventManager::Experience::GetTotalXP, &EventManager::Experience::GetCurrentLvl,
                        &EventManager::Experience::GetCurrentXP, &EventManager::Experience::GetTargetXP})
            q->DetachOwner(this);
        EventManager::Experience::AddExperience.DetachOwner(this);
    }
    void Answer(const Experience& e) {
        // Handlers read xp when asked, so it has to be changed through Answer: emptying a field
        // directly would leave a handler that dereferences an empty optional.
        xp = e;
        auto attach = [this](eng::Query<int()>& q, std::optional<int> Experience::*field) {
            // Detached even when the new value is empty, which is how a query goes back to being
            // unanswered.
            q.DetachOwner(this);
            if (xp.*field) q.Attach(this, [this, field] { return *(xp.*field); });
        };
        attach(EventManager::Experience::GetTotalXP, &Experience::total);
        attach(EventManager::Experience::GetCurrentLvl, &Experience::level);
        attach(EventManager::Experience::GetCurrentXP, &Experience::current);
        attach(EventManager::Experience::GetTargetXP, &Experience::target);
    }
    static std::shared_ptr<ExperienceData> Levels(int count) {
        auto table = std::make_shared<ExperienceData>();
        // Rows of 100, 150 and 200 XP put the first three rewards at totals of 100, 250 and 450.
        for (int level = 1; level <= count; ++level)
            table->levelPerXP.push_back({level, 50 + 50 * level});
        return table;
    }
    static std::shared_ptr<XpRoadRewards> Rewards(int count) {
        auto list = std::make_shared<XpRoadRewards>();
        for (int i = 1; i <= count; ++i) {
            auto item = std::make_shared<CustomizationItemSO>();
            item->itemId = "Item" + std::to_string(i);
            item->itemType = CustomizationItems::Ring_Heart;
            list->rewardsList.push_back(
                {"Title" + std::to_string(i), item, CustomizationCharacter::Mom, CategoryType::Rings});
        }
        return list;
    }
    /// Opens the road over `rewards` rewards and `levels` table rows and runs its first frame.
    UI_XpRoad& Open(int rewards, int levels) {
        eng::SceneObject* o = eng::Resources::Instantiate("UI_XpRoad");
        EXPECT_NE(o, nullptr);
        road = o->GetComponent<UI_XpRoad>();
        road->data = Levels(levels);
        road->rewards = Rewards(rewards);
        tw.Step();
        return *road;
    }
    XpRewardItem& Entry(int i) { return *road->allItems[static_cast<size_t>(i)].Get(); }
    float LevelFill() { return road->lvlFill.Get()->fillAmount(); }
    float RoadFill() { return road->roadFill.Get()->fillAmount(); }
    bool VideoButtonOn() { return road->xpRewardBtn.Get()->interactable(); }

    Experience xp;
    UI_XpRoad* road = nullptr;
};

TEST(XpRoadFill, RoadFillFor_CountsWholeSegmentsPlusTheShareInsideOne) {
    const std::vector<int> targets = {100, 250, 450};
    struct Case {
        const char* name;
        int x;
        std::vector<int> targets;
        std::optional<float> fill;
    } cases[] = {
        {"start", 0, targets, 0.f},
        {"on the first boundary", 100, targets, 1.f / 3.f},
        {"inside the second segment", 175, targets, 1.5f / 3.f},
        {"on the last boundary", 450, targets, 1.f},
        {"beyond the last", 451, targets, std::nullopt},
        {"no rewards", 10, {}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // For 175 one whole segment is passed and (175 - 100) / (250 - 100) = 0.5 of the next, so
        // the fill is 1.5 / 3. Past 450, or with no targets, there is no value.
        const std::optional<float> got = UI_XpRoad::RoadFillFor(c.x, c.targets);
        ASSERT_EQ(got.has_value(), c.fill.has_value());
        if (got) {
            EXPECT_NEAR(*got, *c.fill, 1e-5f);
        }
    }
}

TEST_F(XpRoadTest, UpdateRoadFill_NeverShrinksTheRoad) {
    Answer({0, 1, 0, 100});
    Open(3, 3);
    road->roadFill.Get()->SetFillAmount(0.8f);
    // 100 alone would give 1/3, less than the 0.8 already shown, so the bar stays; 450 gives 1 and
    // moves it.
    road->UpdateRoadFill(100);
    EXPECT_FLOAT_EQ(RoadFill(), 0.8f);
    road->UpdateRoadFill(450);
    EXPECT_FLOAT_EQ(RoadFill(), 1.f);
}

TEST_F(XpRoadTest, Fill_GrantsEachPassedRewardOnceWithItsPause) {
    struct Case {
        const char* name;
        Experience xp;
        std::set<std::string> locked;
        std::vector<std::string> granted;
    } cases[] = {
        {"level 2 reached", {120, 2, 20, 150}, {"Item1", "Item2", "Item3"}, {"Item1"}},
        {"owned from the start", {120, 2, 20, 150}, {"Item2", "Item3"}, {}},
        {"three passed in one opening",
         {900, 4, 0, 250},
         {"Item1", "Item2", "Item3"},
         {"Item1", "Item2", "Item3"}},
    };
    // A total of 120 passes the reward at 100 but not the one at 250. In the second case that
    // first reward is owned already, so nothing is granted; 900 lies beyond 450 and passes all
    // three.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        selected.clear();
        design.clear();
        locked = c.locked;
        // Set to true so that the false read later must have been written during this case.
        UserPrefs::SetValue(ExperienceController::PendingRewardKey, true);
        Answer(c.xp);
        Open(3, 3);
        EXPECT_EQ(Entry(0).isUnlocked, !locked.count("Item1"))
            << "owned items show their ticks from the start";
        std::vector<float> grantedAt;
        // The 12 s limit ends the loop if the fill never stops, and the check after it then fails.
        for (float t = 0.f; t < 12.f && road->isFilling(); t += tw.frameSeconds) {
            const size_t before = selected.size();
            tw.Step();
            if (selected.size() > before) grantedAt.push_back(t);
        }
        EXPECT_FALSE(road->isFilling());
        EXPECT_EQ(selected, c.granted);
        EXPECT_TRUE(VideoButtonOn()) << "the +200 button comes back when the fill ends";
        for (size_t i = 1; i < grantedAt.size(); ++i)
            EXPECT_GT(grantedAt[i] - grantedAt[i - 1], UI_XpRoad::kGrantPause + 0.5f)
                << "each grant holds 2 s and the fill goes on at 0.35 of its pace";
        if (!c.granted.empty()) {
            EXPECT_TRUE(Saw("Gameplay:UI:XpRoad:Unlock:Ring_Heart"));
            // The default is true, so a missing key fails as well; a stored false is needed.
            EXPECT_FALSE(UserPrefs::GetValue(ExperienceController::PendingRewardKey, true));
        }
        // RoadFillFor has no value for 900, so this checks that the bar still ends full instead of
        // staying where it was.
        if (c.xp.total > 450) {
            EXPECT_FLOAT_EQ(RoadFill(), 1.f) << "the road stops at the last reward";
        }
        road->OnClickClose();
        tw.Step();
    }
}

TEST_F(XpRoadTest, Fill_LevelBarAndTextFromTheReadings) {
    struct Case {
        const char* name;
        Experience xp;
        float levelFill;
        const char* text;
    } cases[] = {
        {"half a level", {50, 1, 50, 100}, 0.5f, "50/100"},
        {"unanswered queries count as 1", {}, 1.f, "1/1"},
        {"a target of 0 fills the bar", {0, 1, 0, 0}, 1.f, "0/0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Answer(c.xp);
        // The locked set stays empty in this test, so the rewards count as owned and the bars can
        // be checked without grant pauses.
        Open(3, 3);
        tw.StepSeconds(1.5f);
        // A target of 0 must give a full bar rather than a division by zero.
        EXPECT_NEAR(LevelFill(), c.levelFill, 1e-4f);
        EXPECT_EQ(road->xpFillTxt.Get()->text(), c.text);
        EXPECT_TRUE(selected.empty());
        road->OnClickClose();
        tw.Step();
    }
}

TEST_F(XpRoadTest, Fill_FullLevelHeldByThePauseKeepsTheVideoButtonAndRefillsWhenReadingsMove) {
    // The level is full and its level-up waits on game time, which the open road keeps stopped.
    Answer({150, 2, 150, 150});
    locked = {"Item1", "Item2", "Item3"};
    Open(3, 3);
    // Long enough for the grant of Item1 at 100 and its 2 s pause, after which the level bar rests
    // at 150 of 150.
    tw.StepSeconds(4.f);
    EXPECT_FALSE(road->isFilling()) << "the full level does not hold the road";
    EXPECT_TRUE(VideoButtonOn());
    EXPECT_FLOAT_EQ(LevelFill(), 1.f);
    EXPECT_EQ(selected, std::vector<std::string>{"Item1"});
    EXPECT_EQ(road->xpFillTxt.Get()->text(), "150/150");
    // Readings that move while it waits (the level-up arrived) fill it again.
    Answer({150, 3, 0, 200});
    // The waiting road looks at the readings again after kFullLevelRecheck; the extra 1.5 s lets
    // the new fill finish.
    tw.StepSeconds(UI_XpRoad::kFullLevelRecheck + 1.5f);
    EXPECT_EQ(road->xpLvlTxt.Get()->text(), "3");
    EXPECT_EQ(road->xpFillTxt.Get()->text(), "0/200");
    EXPECT_TRUE(VideoButtonOn());
}

TEST_F(XpRoadTest, VideoReward_AddsTwoHundredAndFillsOn) {
    std::vector<int> added;
    EventManager::Experience::AddExperience.Attach(this, [&](int amount) { added.push_back(amount); });
    StartAds();
    Answer({20, 1, 20, 100});
    locked = {"Item1", "Item2", "Item3"};
    Open(3, 3);
    tw.StepSeconds(1.5f);
    ASSERT_TRUE(VideoButtonOn());
    road->xpRewardBtn.Get()->onClick.Invoke();
    ASSERT_TRUE(AnswerVideo(false));
    EXPECT_TRUE(added.empty()) << "a refused video changes nothing";
    road->xpRewardBtn.Get()->onClick.Invoke();
    // The test's AddExperience handler just records, so the new readings are set by hand before
    // the reward arrives: 20 + 200 = 220, of which level 1 takes 100 and leaves 120 of 150.
    Answer({220, 2, 120, 150});
    ASSERT_TRUE(AnswerVideo(true));
    EXPECT_EQ(added, std::vector<int>{200});
    EXPECT_TRUE(Saw("Gameplay:UI:XpRoad:Rewarded:Claim"));
    EXPECT_FALSE(VideoButtonOn()) << "no second video while the fill runs";
    tw.StepSeconds(5.f);
    EXPECT_EQ(selected, std::vector<std::string>{"Item1"});
    EXPECT_TRUE(VideoButtonOn());
}

TEST_F(XpRoadTest, Init_BadDataIsLoggedAndShowsNothing) {
    struct Case {
        const char* name;
        int rewards;
        int levels;
        const char* log;
    } cases[] = {
        {"no rewards", 0, 3, "no experience table or no rewards"},
        {"a level missing from the table", 3, 2, "levelPerXP has no level 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A total of 500 lies past the last target of 450, so a road built in spite of the bad
        // data would grant items.
        Answer({500, 3, 0, 200});
        locked = {"Item1", "Item2", "Item3"};
        // Three rewards need table rows for levels 1 to 3, and the second case supplies two.
        Open(c.rewards, c.levels);
        tw.StepSeconds(1.f);
        EXPECT_TRUE(road->allItems.empty());
        EXPECT_TRUE(selected.empty());
        EXPECT_TRUE(tw.log().SawMatch(c.log));
        road->OnClickClose();
        tw.Step();
    }
}

}  // namespace
}  // namespace game::test
