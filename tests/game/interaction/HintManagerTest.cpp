/*
 * Drives the hint through events and a scripted ad kit, then reads the outcome from the line
 * renderer, the button and the recorded calls. A target has to be assigned first; the hint is then
 * activated directly, by a rewarded ad, by the day 2 timer or by the tutorial's event, and a
 * completed task consumes it. Expected paths come from the nav mesh itself, so the tests check
 * what the hint does with a path and not where the mesh puts its corners.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/Collider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "game/framework/HudControls.h"
#include "game/interaction/HintManager.h"
#include "tests/engine/nav/BoxLevel.h"
#include "tests/game/services/ZelkCoreWrapperTestFixture.h"
#include "tests/support/Recorder.h"

namespace game::test {
namespace {

using eng::Vector3;

/// Two rooms joined by a door in the wall at x = 0, an island nobody reaches, the hint on the player in
/// the west room, and the facade over a kit whose rewarded answers the test gives.
class HintTest : public FacadeFixture {
public:
    using FacadeFixture::kit;
    using ServicesTest::tw;

    // The boxes are created before the surface, so they are in the level when the nav mesh is
    // built. The targets are made here but not assigned; a test that wants a path must raise
    // AssignHintTarget itself.
    void SetUp() override {
        StartKit();
        MakeFacade();
        eng::SceneObject* level = tw.world().CreateObject("Level");
        for (const auto& b : eng::test::LoadBoxLevel(eng::test::FixturePath("nav/two_rooms.json"))) {
            eng::SceneObject* o = tw.world().CreateObject(b.name, &level->transform());
            o->transform().SetPosition(b.center);
            o->AddComponent<eng::BoxCollider>()->size = b.size;
        }
        level->AddComponent<eng::NavMeshSurface>();

        eng::SceneObject* player = tw.world().CreateObject("Player");
        // The player stays inactive while it is put together, so that HintManager wakes up with
        // its lineRenderer already set.
        player->SetActive(false);
        player->transform().SetPosition(kStart);
        eng::SceneObject* path = tw.world().CreateObject("HintPath", &player->transform());
        line = path->AddComponent<eng::LineRenderer>();
        // The line starts disabled, so a line shown later was turned on by the hint.
        line->SetEnabled(false);
        authored = std::make_shared<eng::Material>();
        line->SetSharedMaterial(authored);
        hint = player->AddComponent<HintManager>();
        hint->lineRenderer = line;
        player->SetActive(true);

        button = tw.world().CreateObject("HintBtn");
        nearTarget = Target("Book", {-5.f, 0.5f, 3.f});
        farTarget = Target("Ball", {5.f, 0.5f, -3.f});
        tw.Step(2);
    }

    eng::Transform* Target(const char* name, Vector3 at) {
        eng::SceneObject* o = tw.world().CreateObject(name);
        o->transform().SetPosition(at);
        return &o->transform();
    }
    // Moves a point onto the mesh, searching up to 2 units around it. The targets float at y =
    // 0.5, so their raw positions cannot be compared with the end of a path. A miss is recorded as
    // a failure but does not stop the test.
    static Vector3 Snapped(Vector3 p) {
        eng::NavMeshHit hit;
        EXPECT_TRUE(eng::NavMesh::SamplePosition(p, hit, 2.f, eng::NavMesh::AllAreas));
        return hit.position;
    }
    static void Near(Vector3 a, Vector3 b) {
        EXPECT_NEAR(a.x, b.x, 1e-3f);
        EXPECT_NEAR(a.y, b.y, 1e-3f);
        EXPECT_NEAR(a.z, b.z, 1e-3f);
    }
    void Press() { HudControls::OnHintPressed.Raise(button); }
    // The completed task is null, so handlers used with this fixture must not read it.
    static void TaskDone() { EventManager::Tasks::OnTaskCompleted.Raise(nullptr); }
    bool LineShown() const { return line->enabled(); }

    static constexpr Vector3 kStart{-5.f, 0.f, -3.f};
    eng::LineRenderer* line = nullptr;
    std::shared_ptr<eng::Material> authored;
    HintManager* hint = nullptr;
    eng::SceneObject* button = nullptr;
    eng::Transform* nearTarget = nullptr;
    eng::Transform* farTarget = nullptr;
};

// Two sections of 10 pieces give 2 * 10 + 1 = 21 points, with corner i at index i * 10. The second
// section is 2 long, so each piece is 0.2 and index 15, five pieces in, lies at z = 1. The point
// already in the output must be gone: index 0 holds the first corner.
TEST(HintPathPoints, SubdividesEachSectionAndEndsOnTheLastCorner) {
    const std::vector<Vector3> corners{{0, 0, 0}, {1, 0, 0}, {1, 0, 2}};
    std::vector<Vector3> out{{9, 9, 9}};
    SubdividePath(corners, 10, out);
    ASSERT_EQ(out.size(), 21u);
    EXPECT_EQ(out[0], corners[0]);
    EXPECT_EQ(out[10], corners[1]) << "the corners are kept, not smoothed away";
    EXPECT_NEAR(out[15].z, 1.f, 1e-5f);
    EXPECT_EQ(out[20], corners[2]);
}

TEST_F(HintTest, Path_FollowsTheMeshInEvenPiecesRaisedAboveItAndEndsOnTheTarget) {
    enum class Line { ToTarget, EndsShort, Empty };
    struct Case {
        const char* name;
        Vector3 target;
        Line line;
        // A lower bound that keeps a case from passing on a simpler path than it names: going
        // through the doorway needs at least one bend, so three corners.
        size_t minCorners;
    };
    const Case cases[] = {
        {"same room, straight", {-5.f, 0.5f, 3.f}, Line::ToTarget, 2},
        {"through the doorway", {5.f, 0.5f, -3.f}, Line::ToTarget, 3},
        {"an island no path reaches: drawn as far as it goes", {16.f, 0.5f, 0.f}, Line::EndsShort, 2},
        {"nowhere near the mesh", {0.f, 0.5f, 40.f}, Line::Empty, 0},
    };
    eng::Transform* goal = Target("Goal", {0.f, 0.f, 0.f});
    EventManager::Hints::AssignHintTarget.Raise(goal);
    // The hint is activated once and the goal is moved between the cases, so each case also shows
    // that a running hint recalculates its path within one step.
    ASSERT_TRUE(hint->ActivateHint());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        goal->SetPosition(c.target);
        tw.Step();
        EXPECT_TRUE(LineShown());
        // The line stays enabled but has no points. This case runs after ones that drew a path, so
        // the zero also proves that the old points were cleared.
        if (c.line == Line::Empty) {
            EXPECT_EQ(line->positionCount(), 0) << "an empty line until a path exists";
            continue;
        }
        eng::NavMeshPath expected;
        ASSERT_TRUE(eng::NavMesh::CalculatePath(Snapped(kStart), Snapped(c.target), eng::NavMesh::AllAreas,
                                                expected));
        const size_t n = expected.corners.size();
        EXPECT_GE(n, c.minCorners);
        // A path of 3 corners must give (3 - 1) * 10 + 1 = 21 points. The loop compares the ones
        // that fall on corners, lifted by 0.1 above the mesh.
        ASSERT_EQ(static_cast<size_t>(line->positionCount()), (n - 1) * 10 + 1);
        for (size_t i = 0; i < n; ++i)
            Near(line->GetPosition(static_cast<int>(i * 10)), expected.corners[i] + Vector3{0.f, 0.1f, 0.f});
        // These points lie on the mesh without the 0.1 lift of the drawn line, so the end is
        // compared with the snapped target as it is.
        const Vector3 end = hint->pathPoints().back();
        if (c.line == Line::ToTarget)
            Near(end, Snapped(c.target));
        else
            EXPECT_LT(end.x, 10.5f) << "stops at the east wall";
    }
}

// The second target arrives while the hint is active. One step must be enough to lead the path
// there, with no new activation.
TEST_F(HintTest, ActiveHint_FollowsTheNewestWaypointTarget) {
    EventManager::Hints::AssignHintTarget.Raise(nearTarget);
    hint->ActivateHint();
    tw.Step();
    Near(hint->pathPoints().back(), Snapped(nearTarget->position()));
    EventManager::Hints::AssignHintTarget.Raise(farTarget);
    tw.Step();
    Near(hint->pathPoints().back(), Snapped(farTarget->position()));
}

TEST_F(HintTest, Hints_PaidFreeAndTutorial_WithTheButtonsTheyLeave) {
    struct Case {
        const char* name;
        std::function<void(HintTest&)> play;
        bool adOffered;
        bool lineDuring;
        bool buttonDuring;
        bool claimSound;
    };
    // Answers the press as the ad kit would: first the reward, then the end of the ad. The
    // exchange empties the slot before the callback runs, so an answer is given once and a
    // callback stored meanwhile is not overwritten. If no ad was offered the slots are empty, and
    // the case goes on to fail at its checks.
    auto reward = [](bool earned) {
        return [earned](HintTest& t) {
            t.Press();
            if (t.kit->reward) std::exchange(t.kit->reward, {})(earned);
            if (t.kit->shown) std::exchange(t.kit->shown, {})(true);
            t.tw.Step(2);
        };
    };
    // Only the rewarded ad takes the button away and plays the claim sound; the free hint and the
    // tutorial's show the line and leave the button alone.
    const Case cases[] = {
        {"paid and rewarded", reward(true), true, true, false, true},
        {"paid, ad closed without reward", reward(false), true, false, true, false},
        {"paid, target gone while the ad played",
         [](HintTest& t) {
             t.Press();
             // The step lets the destruction take effect before the reward arrives. The hint then
             // has nothing to lead to, so the reward must leave the line off, the button on and
             // the sound unplayed.
             t.tw.world().Destroy(&t.nearTarget->gameObject());
             t.tw.Step();
             if (t.kit->reward) std::exchange(t.kit->reward, {})(true);
             if (t.kit->shown) std::exchange(t.kit->shown, {})(true);
             t.tw.Step(2);
         },
         true, false, true, false},
        {"free on day 2, a second after the activation, even with the game paused",
         [](HintTest& t) {
             // The owner is the fixture itself, which is why DetachOwner(this) at the end of the
             // loop removes this answer.
             EventManager::Day::GetDayNum.Attach(&t, [] { return 2; });
             EventManager::Tasks::OnTaskActivated.Raise(nullptr);
             eng::Time::SetTimeScale(0.f);
             // The two waits bracket the delay of one second: nothing at 0.9 s, the line at 1.1 s.
             // With the time scale at 0 the delay has to run on unscaled time. The scale goes back
             // to 1 before the next case.
             t.tw.StepSeconds(0.9f);
             EXPECT_FALSE(t.LineShown());
             t.tw.StepSeconds(0.2f);
             eng::Time::SetTimeScale(1.f);
         },
         false, true, true, false},
        {"no free hint on another day",
         [](HintTest& t) {
             EventManager::Day::GetDayNum.Attach(&t, [] { return 3; });
             EventManager::Tasks::OnTaskActivated.Raise(nullptr);
             // Two seconds is well past the delay of the free hint, so a line that was merely late
             // would be caught.
             t.tw.StepSeconds(2.f);
         },
         false, false, true, false},
        {"the tutorial's hint", [](HintTest&) { EventManager::Hints::ShowHint.Raise(); }, false, true, true,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nearTarget = Target("Book", {-5.f, 0.5f, 3.f});  // one case destroys it
        EventManager::Hints::AssignHintTarget.Raise(nearTarget);
        kit->loaded.insert(ZelkAdType::RewardedVideo);
        kit->scripted = true;
        // Cleared for each case, so that the count below covers this press and not those of
        // earlier cases.
        kit->calls.clear();
        Recorder<SoundEffect, float> sounds;
        sounds.Listen(EventManager::Sounds::PlaySoundOneShotEnum);
        int otherCompletionHandlers = 0;
        EventManager::Tasks::OnTaskCompleted.Attach(
            this, [&](std::shared_ptr<Task>) { ++otherCompletionHandlers; });

        c.play(*this);
        EXPECT_EQ(kit->Count("R:Hint"), c.adOffered ? 1 : 0);
        EXPECT_EQ(LineShown(), c.lineDuring);
        EXPECT_EQ(hint->isHintActive(), c.lineDuring);
        EXPECT_EQ(button->activeSelf(), c.buttonDuring);
        EXPECT_EQ(sounds.calls.size(), c.claimSound ? 1u : 0u);

        // Any completion consumes it and the button is there again; the other handlers still run.
        TaskDone();
        EXPECT_FALSE(LineShown());
        EXPECT_FALSE(hint->isHintActive());
        EXPECT_TRUE(button->activeSelf());
        EXPECT_EQ(otherCompletionHandlers, 1);

        // The completion handler refers to a counter, and the sound event to a recorder, that both
        // end with this pass, so they must be detached before the next one. A day answer left
        // attached would also speak for the following cases.
        EventManager::Tasks::OnTaskCompleted.DetachOwner(this);
        EventManager::Day::GetDayNum.DetachOwner(this);
        EventManager::Sounds::PlaySoundOneShotEnum.DetachOwner(&sounds);
    }
}

// The order of the cases matters: the first needs a hint that has never been handed a button, and
// the second presses one.
TEST_F(HintTest, Completion_WithNoButtonToBringBack_OnlyConsumesTheHint) {
    struct Case {
        const char* name;
        std::function<void(HintTest&)> show;
    };
    const Case cases[] = {
        {"the tutorial's hint, no button ever pressed",
         [](HintTest&) { EventManager::Hints::ShowHint.Raise(); }},
        {"a paid hint whose button is gone",
         [](HintTest& t) {
             t.kit->loaded.insert(ZelkAdType::RewardedVideo);
             t.kit->scripted = true;
             t.Press();
             std::exchange(t.kit->reward, {})(true);
             std::exchange(t.kit->shown, {})(true);
             // Destroyed after the hint took it away, so completion has to cope with a button that
             // it can no longer bring back.
             t.tw.world().Destroy(t.button);
             t.tw.Step(2);
         }},
    };
    EventManager::Hints::AssignHintTarget.Raise(nearTarget);
    int laterHandlers = 0;
    EventManager::Tasks::OnTaskCompleted.Attach(this, [&](std::shared_ptr<Task>) { ++laterHandlers; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.show(*this);
        ASSERT_TRUE(LineShown());
        TaskDone();
        EXPECT_FALSE(LineShown());
        EXPECT_FALSE(hint->isHintActive());
    }
    EXPECT_EQ(laterHandlers, 2) << "the handlers after the hint's still run";
}

// SetUp provides the line renderer, so of the two causes named in the message the target is the
// one missing here. The ad is loaded on purpose: the count of 0 then comes from the missing target
// and not from a lack of ads.
TEST_F(HintTest, PressWithoutATarget_OffersNoAdAndSaysWhy) {
    kit->loaded.insert(ZelkAdType::RewardedVideo);
    kit->scripted = true;
    kit->calls.clear();
    Press();
    EXPECT_EQ(kit->Count("R:Hint"), 0);
    EXPECT_TRUE(tw.log().Saw("Cannot activate hint: Missing LineRenderer or Target"));
    EXPECT_TRUE(button->activeSelf());
    EventManager::Hints::ShowHint.Raise();
    EXPECT_FALSE(LineShown());
}

TEST_F(HintTest, HiddenHud_HidesTheLineUntilItReturnsUnlessATaskCompletedMeanwhile) {
    struct Pair {
        const char* name;
        // References, so that raising through the table reaches the real events the hint listens
        // to.
        eng::Event<>& hide;
        eng::Event<>& show;
    };
    const Pair pairs[] = {
        {"a mini-game hides the HUD", EventManager::UI::HideHUD, EventManager::UI::ShowHUD},
        {"an emergency", EventManager::Hints::HideHint, EventManager::Hints::ShowHintIfAlreadyActive},
    };
    EventManager::Hints::AssignHintTarget.Raise(farTarget);
    for (const Pair& p : pairs) {
        SCOPED_TRACE(p.name);
        // On the first pass no hint has been active yet; on the second the last one was consumed
        // by a task. Showing the HUD must not turn the line on in either state.
        p.show.Raise();
        EXPECT_FALSE(LineShown()) << "nothing to bring back before a hint";
        hint->ActivateHint();
        p.hide.Raise();
        EXPECT_FALSE(LineShown());
        tw.Step();
        EXPECT_GT(line->positionCount(), 0) << "the path is kept up to date meanwhile";
        p.show.Raise();
        EXPECT_TRUE(LineShown());
        // The task completes between hide and show. Had the hint only remembered that its line was
        // visible before, the show would bring back a hint already used up.
        p.hide.Raise();
        TaskDone();
        p.show.Raise();
        EXPECT_FALSE(LineShown());
    }
}

TEST_F(HintTest, Material_OneCopyForThePathReusedOnEveryActivationAndScrolled) {
    EventManager::Hints::AssignHintTarget.Raise(nearTarget);
    hint->ActivateHint();
    // Kept to compare with the material after the second activation: the same pointer means that
    // no further copy was made.
    const auto copy = line->sharedMaterial();
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, authored) << "the authored material is left alone";
    tw.StepSeconds(1.f);
    // One second of scrolling moves the texture by about 0.1; the tolerance leaves room for a step
    // more or less. The authored material must stay at 0, since other users of it would scroll
    // too.
    EXPECT_NEAR(copy->mainTextureOffset.x, 0.1f, 0.01f);
    EXPECT_EQ(authored->mainTextureOffset.x, 0.f);
    TaskDone();
    hint->ActivateHint();
    EXPECT_EQ(line->sharedMaterial(), copy);
}

}  // namespace
}  // namespace game::test
