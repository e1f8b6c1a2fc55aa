/*
 * Checks a notice board that appears for a flyer task, pins a poster when the flyer is used on it,
 * and clears itself thirty seconds later. The tests arm the board by raising a task, call its
 * interaction directly, then step time and compare the visible objects, the layer and the log of
 * events that the base fixture keeps in order. Arming has to come before pinning, and a new arming
 * calls off the pending clear. The player is locked at the start of the pinning and must be
 * unlocked however it ends.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"
#include "game/household/InteractableNoticeBoard.h"
#include "game/progression/Task.h"
#include "game/progression/TaskData.h"
#include "tests/game/household/ToolChoreTestSupport.h"

namespace game::test {
namespace {

// Builds a task with a single step that names only the item, which is enough for the board to
// decide whether the task concerns it.
std::shared_ptr<Task> TaskFirstUsing(ItemType item) {
    auto task = std::make_shared<Task>();
    auto step = std::make_shared<TaskData>();
    step->interactionItem = item;
    task->taskData.push_back(step);
    return task;
}

/// A board on the wall with its poster child, hidden until a flyer task comes.
class NoticeBoardTest : public ToolChoreTest {
public:
    // The board is put together while inactive and activated once its references are set. The
    // poster's own active flag is left on here, so a poster that stays hidden after arming shows
    // that the board has switched it off.
    NoticeBoardTest() {
        MakeRig();
        eng::SceneObject* o = world().CreateObject("NoticeBoard", nullptr);
        o->SetActive(false);
        o->transform().SetPosition({0.f, 1.5f, 4.f});
        o->AddComponent<eng::BoxCollider>();
        eng::SceneObject* b = world().CreateObject("Board", &o->transform());
        b->SetActive(false);
        eng::SceneObject* p = world().CreateObject("Poster", &b->transform());
        p->transform().SetLocalPosition({0.2f, 0.1f, -0.05f});
        // Taken before the board runs, as the landing place for later comparisons. With the board
        // child at its parent's origin this is (0.2, 1.6, 3.95).
        postAt = p->transform().position();
        board = o->AddComponent<InteractableNoticeBoard>();
        board->interactableType = InteractionTarget::NoticeBoard1;
        board->requiredItems = {ItemType::Flyer};
        board->board = b;
        board->poster = p;
        board->particles =
            world().CreateObject("Burst", &o->transform())->AddComponent<eng::ParticleSystem>();
        board->lookAtTarget = Point("LookAt", {0.f, 1.f, 4.f});
        o->SetActive(true);
        flyer = MakeProp("Flyer", ItemType::Flyer, {1.f, 1.2f, 1.f});
    }

    bool BoardShown() const { return board->board->activeSelf(); }
    // Looks at the whole hierarchy, so the poster also counts as hidden when its own flag is on
    // but the board above it is off.
    bool PosterShown() const { return board->poster->activeInHierarchy(); }
    // The board is a target only while it is on the InteractableProps layer, so the layer is read
    // rather than a flag of the component.
    bool Targetable() const {
        return board->gameObject().layer() == eng::Layers::NameToLayer("InteractableProps");
    }

    InteractableNoticeBoard* board = nullptr;
    GenericBasePickable* flyer = nullptr;
    eng::Vector3 postAt{0.f};
};

TEST_F(NoticeBoardTest, AFlyerTaskShowsTheBoardAndPinningRunsItsTimelineThenClearsAfterThirtySeconds) {
    EventManager::Tasks::OnTaskActivated.Raise(TaskFirstUsing(ItemType::Shoes));
    EXPECT_FALSE(BoardShown()) << "a task for another item leaves the board as authored";

    EventManager::Tasks::OnTaskActivated.Raise(TaskFirstUsing(ItemType::Flyer));
    EXPECT_TRUE(BoardShown());
    EXPECT_FALSE(PosterShown());
    EXPECT_TRUE(Targetable());

    // The full log is compared below, so arming must not have noted anything: these four entries
    // come from the pinning alone and in this order.
    board->InteractionAction(flyer);
    EXPECT_EQ(events,
              (std::vector<std::string>{"HideUI", "Lock", "Sound Success1", "Use Flyer NoticeBoard1"}));
    EXPECT_FALSE(flyer->gameObject().activeSelf()) << "an end point takes the flyer out of the world";

    // The checks fall at 0.2, 0.3, 0.8 and 1.8 s after the pinning. The poster has to appear
    // between the first two, be in place by the third, and the player has to be free by the
    // fourth.
    tw.StepSeconds(0.2f);
    EXPECT_FALSE(PosterShown()) << "the poster waits for the turn";
    tw.StepSeconds(0.1f);
    EXPECT_TRUE(PosterShown());
    EXPECT_EQ(events.back(), "Sound Swoosh");
    tw.StepSeconds(0.5f);
    EXPECT_NEAR(glm::length(board->poster->transform().position() - postAt), 0.f, 1e-3f)
        << "landed on its place on the board";
    EXPECT_TRUE(board->particles->isPlaying());
    EXPECT_TRUE(Targetable()) << "still locked in the pinning";
    tw.StepSeconds(1.f);
    EXPECT_EQ(std::vector<std::string>(events.end() - 2, events.end()),
              (std::vector<std::string>{"Unlock", "ShowUI"}));
    EXPECT_FALSE(Targetable());

    // The clear runs on the real clock: a paused game does not hold the board up.
    eng::Time::SetTimeScale(0.f);
    // 1.8 + 27 = 28.8 s since the pinning. The next step of 1.5 s reaches 30.3 s, which puts the
    // clear between the two checks.
    tw.StepSeconds(27.f);
    EXPECT_TRUE(BoardShown()) << "1.2 s before the clear";
    tw.StepSeconds(1.5f);
    EXPECT_FALSE(BoardShown());
    EXPECT_FALSE(PosterShown());
}

TEST_F(NoticeBoardTest, ANewFlyerTaskWithinThirtySecondsKeepsTheBoardForIt) {
    struct Case {
        const char* what;
        bool rearm;
        bool shownAtThirtyOne;
    };
    const Case cases[] = {
        {"no new task: the board clears", false, false},
        {"armed again 10 s after the pinning: the old clear is off", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EventManager::Tasks::OnTaskActivated.Raise(TaskFirstUsing(ItemType::Flyer));
        // A pinning at an end point deactivates the flyer, so it is switched on again before each
        // case uses it.
        flyer->gameObject().SetActive(true);
        board->InteractionAction(flyer);
        tw.StepSeconds(10.f);
        // Arming again at 10 s must cancel the clear due at 30 s. The check at 10 + 21 = 31 s
        // would otherwise find the board gone.
        if (c.rearm) EventManager::Tasks::OnTaskActivated.Raise(TaskFirstUsing(ItemType::Flyer));
        tw.StepSeconds(21.f);
        EXPECT_EQ(BoardShown(), c.shownAtThirtyOne);
        EXPECT_EQ(Targetable(), c.rearm);
        // 40 s is longer than the clear delay, so a timer started in one case has run out before
        // the next case begins.
        tw.StepSeconds(40.f);
    }
}

TEST_F(NoticeBoardTest, ThePosterTakesOffFromTheHandOnlyWhenTheFlyerStaysInIt) {
    struct Case {
        const char* what;
        bool endPoint;
        bool flyerStays;
    };
    const Case cases[] = {
        {"end point: the hand is empty, the poster hops in place", true, false},
        {"no end point: the flyer stays in the hand and the poster flies from it", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EventManager::Tasks::OnTaskActivated.Raise(TaskFirstUsing(ItemType::Flyer));
        flyer->gameObject().SetActive(true);
        board->isInteractionEndPoint = c.endPoint;
        // The held item has to match the case before the interaction starts: the flyer has left
        // the hand at an end point and is still in it otherwise.
        held = c.endPoint ? nullptr : flyer;
        board->InteractionAction(flyer);
        // One frame past a quarter second the poster has only just set off, so its position still
        // tells where it started. Much later both cases would look the same, as the final check of
        // the loop shows.
        tw.StepSeconds(0.25f + tw.frameSeconds);
        const float fromHand =
            glm::length(board->poster->transform().position() - flyer->transform().position());
        const float fromPlace = glm::length(board->poster->transform().position() - postAt);
        EXPECT_EQ(flyer->gameObject().activeSelf(), c.flyerStays);
        if (c.flyerStays) {
            EXPECT_LT(fromHand, fromPlace);
        } else {
            EXPECT_LT(fromPlace, 0.6f);
        }
        tw.StepSeconds(2.f);
        EXPECT_NEAR(glm::length(board->poster->transform().position() - postAt), 0.f, 1e-3f);
    }
}

TEST_F(NoticeBoardTest, OtherItemsArePinnedNeverAndAPinningCutShortUnlocksThePlayer) {
    EventManager::Tasks::OnTaskActivated.Raise(TaskFirstUsing(ItemType::Flyer));
    auto* shoes = MakeProp("Shoes", ItemType::Shoes);
    // The board is armed here, so the empty log means that the wrong item is refused before
    // anything is locked or played.
    board->InteractionAction(shoes);
    EXPECT_TRUE(events.empty());

    board->InteractionAction(flyer);
    tw.StepSeconds(0.5f);
    // Half a second in, the player is still locked. Switching the board off stops the pinning
    // midway, and the unlock and the UI must come back all the same.
    board->gameObject().SetActive(false);
    EXPECT_EQ(std::vector<std::string>(events.end() - 2, events.end()),
              (std::vector<std::string>{"Unlock", "ShowUI"}));
}

}  // namespace
}  // namespace game::test
