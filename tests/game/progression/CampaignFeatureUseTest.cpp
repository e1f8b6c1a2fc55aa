#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/setup/AppSetup.h"
#include "engine/scene/Resources.h"
#include "game/framework/PowerupType.h"
#include "game/household/InteractableLunchbox.h"
#include "game/household/InteractablePetShop.h"
#include "game/household/InteractableRingLight.h"
#include "game/interaction/BaseInteractable.h"
#include "game/minigames/InteractableItem.h"
#include "game/progression/DayData.h"
#include "game/progression/DayManager.h"
#include "game/progression/EmergencyTaskData.h"
#include "game/progression/EmergencyTaskManager.h"
#include "game/progression/Task.h"
#include "game/progression/TaskData.h"
#include "game/progression/TaskMiniGameType.h"
#include "game/progression/TaskType.h"
#include "tests/game/progression/DayTestSupport.h"

namespace game::test {
namespace {

#define CAMPAIGN_TASK_TYPE(name, number) TaskType::name,
#define CAMPAIGN_MINI_GAME(name, number) TaskMiniGameType::name,
#define CAMPAIGN_POWERUP(name, number) PowerupType::name,
const TaskType kTaskTypes[] = {GAME_TASK_TYPE_VALUES(CAMPAIGN_TASK_TYPE)};
const TaskMiniGameType kMiniGames[] = {GAME_TASK_MINI_GAME_TYPE_VALUES(CAMPAIGN_MINI_GAME)};
const PowerupType kPowerups[] = {GAME_POWERUP_TYPE_VALUES(CAMPAIGN_POWERUP)};

// Keys that name no feature of their own: a task without a mini-game, and the mini-games no object of
// the level plays (their tasks would wait for an activity that never arms).
const TaskMiniGameType kNoMiniGame[] = {TaskMiniGameType::None, TaskMiniGameType::DrawNCheck2,
                                        TaskMiniGameType::SprayPerfume};
// Power-up keys that no station starts: none, the home pet's own key (its power-up is the pet
// station's Dog or Cat) and the pizza delivery, which nothing in the game starts.
const PowerupType kNoStation[] = {PowerupType::None, PowerupType::Pet, PowerupType::PizzaDelivery};

/// The gameplay scene as a player meets it: which days bring each step kind, mini-game and target.
class CampaignFeatureUseTest : public DayTest {
public:
    CampaignFeatureUseTest() {
        app::RegisterAllTypes();
        eng::Assets::SetRoot(HOMEDAY_ASSETS_DIR);
        eng::Resources::Clear();
    }

    void Read() {
        ASSERT_TRUE(tw.LoadScene(3));
        auto* manager = tw.world().FindObjectOfType<DayManager>();
        ASSERT_NE(manager, nullptr);
        for (const auto& day : manager->daysData) {
            ASSERT_TRUE(day);
            days.insert(day->dayNumber);
            for (const auto& task : day->tasks) {
                ASSERT_TRUE(task);
                miniGames[task->taskMiniGameType].insert(day->dayNumber);
                for (const auto& who : task->taskCharacters)
                    characters[std::string(NameOf(who.character))].insert(day->dayNumber);
                for (const auto& step : task->taskData) {
                    ASSERT_TRUE(step);
                    stepKinds[step->taskType].insert(day->dayNumber);
                    targets[step->interactionTarget].insert(day->dayNumber);
                    items[step->interactionItem].insert(day->dayNumber);
                }
            }
        }
        // An emergency is offered on any day while one of its tasks is on.
        auto* emergencies = tw.world().FindObjectOfType<EmergencyTaskManager>();
        ASSERT_NE(emergencies, nullptr);
        for (const auto& e : emergencies->emergencyTasks)
            if (e && e->task) {
                miniGames[e->task->taskMiniGameType].insert(days.begin(), days.end());
                for (const auto& step : e->task->taskData)
                    if (step) targets[step->interactionTarget].insert(days.begin(), days.end());
            }
    }

    /// The campaign's days from `first` on: what a station or stand that opens on that day is met in.
    std::set<int> From(int first) const {
        std::set<int> out;
        for (int d : days)
            if (d >= first) out.insert(d);
        return out;
    }

    std::set<int> days;
    std::map<TaskType, std::set<int>> stepKinds;
    std::map<TaskMiniGameType, std::set<int>> miniGames;
    std::map<InteractionTarget, std::set<int>> targets;
    std::map<ItemType, std::set<int>> items;
    std::map<std::string, std::set<int>> characters;
};

TEST_F(CampaignFeatureUseTest, EveryFeatureOfTheGameIsMetOnSomeDay) {
    Read();
    EXPECT_GE(days.size(), 20u);

    // One row per feature: its name and the days on which a player meets it.
    struct Row {
        std::string feature;
        std::set<int> days;
    };
    std::vector<Row> table;
    for (TaskType t : kTaskTypes)
        table.push_back({std::string("step kind ") + NameOf(t), stepKinds[t]});
    for (TaskMiniGameType m : kMiniGames)
        if (std::ranges::find(kNoMiniGame, m) == std::end(kNoMiniGame))
            table.push_back({std::string("mini-game ") + NameOf(m), miniGames[m]});

    // Power-up stations stand in the home from their first day on.
    std::set<PowerupType> stations;
    for (auto* s : tw.world().FindObjectsOfType<InteractableItem>(true)) {
        stations.insert(s->powerupType);
        table.push_back({std::string("station ") + s->gameObject().name + " (" + NameOf(s->powerupType) + ")",
                         From(s->enablesAtLevel)});
    }
    for (PowerupType p : kPowerups)
        if (std::ranges::find(kNoStation, p) == std::end(kNoStation))
            table.push_back(
                {std::string("power-up ") + NameOf(p), stations.count(p) ? days : std::set<int>{}});

    // Every object of the level that reports a use is the target of some day's step; a character is met
    // in the tasks that name it, the lunchbox board in the tasks that carry its lunchbox, the pet stand
    // from its first day, and the ring light's livestream on the first day, before the onboarding is done.
    for (auto* i : tw.world().FindObjectsOfType<BaseInteractable>(true)) {
        std::set<int> met = targets[i->interactableType];
        if (const char* name = NameOf(i->interactableType); name && characters.count(name))
            met.insert(characters[name].begin(), characters[name].end());
        if (i->gameObject().GetComponent<InteractableLunchbox>()) met = items[ItemType::Lunchbox];
        if (auto* stand = i->gameObject().GetComponent<InteractablePetShop>())
            met = From(stand->enablesAtLevel);
        if (i->gameObject().GetComponent<InteractableRingLight>() && days.count(1)) met.insert(1);
        table.push_back({std::string("activity ") + i->gameObject().name + " (" +
                             game::ToString(i->interactableType) + ")",
                         met});
    }

    for (const Row& row : table)
        EXPECT_FALSE(row.days.empty()) << row.feature << " is met on no day";
}

// An emergency that cannot run beside a task (the same students, rooms or activity) cannot run beside a
// later day's task that plays the same activity either.
TEST_F(CampaignFeatureUseTest, EveryTaskLikeAConflictingOneConflictsToo) {
    Read();
    auto* manager = tw.world().FindObjectOfType<DayManager>();
    auto* emergencies = tw.world().FindObjectOfType<EmergencyTaskManager>();
    ASSERT_TRUE(manager && emergencies);
    auto firstTarget = [](const Task& t) {
        return t.taskData.empty() || !t.taskData.front() ? InteractionTarget::None
                                                         : t.taskData.front()->interactionTarget;
    };
    auto sameActivity = [&](const Task& a, const Task& b) {
        return (a.taskMiniGameType != TaskMiniGameType::None && a.taskMiniGameType == b.taskMiniGameType) ||
               (firstTarget(a) != InteractionTarget::None && firstTarget(a) == firstTarget(b));
    };
    for (const auto& e : emergencies->emergencyTasks) {
        ASSERT_TRUE(e);
        const auto& listed = e->conflictedTasks;
        for (const auto& day : manager->daysData)
            for (const auto& task : day->tasks) {
                const bool conflicts = std::ranges::find(listed, task) != listed.end();
                const bool likeOne =
                    std::ranges::any_of(listed, [&](const auto& c) { return c && sameActivity(*c, *task); });
                EXPECT_TRUE(conflicts || !likeOne)
                    << task->assetPath() << " plays what " << e->taskTitle << " conflicts with";
            }
    }
}

}  // namespace
}  // namespace game::test
