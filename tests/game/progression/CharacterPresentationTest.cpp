/*
 * Checks how a character looks and sounds, by stepping a simulated world and reading component
 * fields back. It covers facial shapes and blinking, props with their hand rigs, footsteps,
 * animator layers, dialogue clips and head turning. Timed effects are compared with tables of
 * sample moments, or with ranges where easing makes the exact value unimportant. Face tests must
 * call MakeFace before W, because W reads the mesh pointer that MakeFace stores in the fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/MultiAimConstraint.h"
#include "engine/anim/RigBuilder.h"
#include "engine/anim/TwoBoneIKConstraint.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/backend/EngineTypes.h"
#include "engine/core/Event.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/AssetPaths.h"
#include "game/progression/AI_Animator.h"
#include "game/progression/AI_Footsteps.h"
#include "game/progression/AI_ItemRefrences.h"
#include "game/progression/CharacterFace.h"
#include "game/progression/ExpressionsHandler.h"
#include "game/progression/LookAtHandler.h"
#include "game/progression/ProgressionTypes.h"
#include "game/progression/StudentDialogueSounds.h"
#include "tests/support/TestWorld.h"

namespace game::test {
namespace {

using Shape = ExpressionsHandler::BlendShapes;

class CharacterPresentationTest : public ::testing::Test {
protected:
    // Types are registered before a test adds its first component. The fixed seed makes draws from
    // the engine's random generator the same on each run.
    CharacterPresentationTest() {
        eng::RegisterEngineTypes();
        RegisterProgressionTypes();
        eng::Random::InitState(7);
    }
    // The body runs before the member tw is destroyed, so event handlers are dropped while the
    // world still exists and none reach the next test.
    ~CharacterPresentationTest() override { eng::EventBase::ResetAll(); }

    /// A face with the five shapes at indices 0..4, blinking off unless asked.
    ExpressionsHandler* MakeFace(bool blink = false) {
        eng::SceneObject* o = tw.world().CreateObject("Face");
        mesh = o->AddComponent<eng::SkinnedMeshRenderer>();
        o->AddComponent<CharacterFace>();
        auto* face = o->AddComponent<ExpressionsHandler>();
        face->canBlink = blink;
        face->_mesh = mesh;
        // Maps each shape to the index equal to its enum value, which is why W can cast a shape
        // straight to a mesh index.
        for (Shape s : {Shape::Anger, Shape::Smile, Shape::Sad, Shape::Eyelid1, Shape::Eyelid2})
            face->expresssionIndex.push_back({s, static_cast<int>(s)});
        return face;
    }
    // Needs MakeFace first: mesh is null until then and is not checked here.
    float W(Shape s) const { return mesh->GetBlendShapeWeight(static_cast<int>(s)); }

    eng::test::TestWorld tw;
    eng::SkinnedMeshRenderer* mesh = nullptr;
};

TEST_F(CharacterPresentationTest, Face_IsBuiltWithTheFiveShapesThatMoveItsEyesAndMouth) {
    MakeFace();
    // Must hold before the loop, which indexes blendShapes from 0 to 4.
    ASSERT_EQ(mesh->blendShapeCount(), 5);
    const char* names[] = {"Anger", "Smile", "Sad", "Eyelid1", "Eyelid2"};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(mesh->GetBlendShapeIndex(names[i]), i);
        const auto& deltas = mesh->blendShapes[static_cast<size_t>(i)].deltaVertices;
        // A shape stores one offset per vertex. At least one offset must be longer than 0.005, so
        // a shape that exists by name but moves nothing fails.
        ASSERT_EQ(deltas.size(), mesh->sharedMesh->vertices.size());
        EXPECT_TRUE(std::any_of(deltas.begin(), deltas.end(),
                                [](eng::Vector3 d) { return glm::length(d) > 0.005f; }));
    }
}

// The old smile is lowered first and the new shape waits for it: smile falls during 0 to 0.2 s,
// sad rises until 0.4 s, holds 3 s until 3.4 s and is back at zero by 3.6 s. The samples sit on
// both sides of these borders.
TEST_F(CharacterPresentationTest, Express_ResetsThenRaisesHoldsAndLowersTheShapeOnTheClock) {
    ExpressionsHandler* face = MakeFace();
    mesh->SetBlendShapeWeight(static_cast<int>(Shape::Smile), 60.f);
    face->Express(Expression::Sad, 3.f);
    // Each value animation eases over 0.2 s; between the ends only the direction is checked.
    struct Sample {
        float at;
        float sadLow, sadHigh;
        float smileLow, smileHigh;
    } timeline[] = {
        {0.1f, 0.f, 0.f, 1.f, 59.f},     {0.2f, 0.f, 0.f, 0.f, 0.5f},    {0.3f, 1.f, 99.f, 0.f, 0.f},
        {0.45f, 99.5f, 100.f, 0.f, 0.f}, {3.3f, 99.5f, 100.f, 0.f, 0.f}, {3.5f, 1.f, 99.f, 0.f, 0.f},
        {3.7f, 0.f, 0.5f, 0.f, 0.f},     {4.5f, 0.f, 0.5f, 0.f, 0.f},
    };
    float now = 0.f;
    for (const Sample& s : timeline) {
        SCOPED_TRACE(s.at);
        // Sample times are absolute, so the world advances by the difference; from 0.3 to 0.45
        // that is 0.15 s.
        tw.StepSeconds(s.at - now);
        now = s.at;
        EXPECT_GE(W(Shape::Sad), s.sadLow);
        EXPECT_LE(W(Shape::Sad), s.sadHigh);
        EXPECT_GE(W(Shape::Smile), s.smileLow);
        EXPECT_LE(W(Shape::Smile), s.smileHigh);
    }
}

TEST_F(CharacterPresentationTest, Express_MapsEachExpressionToItsShapeAndWeight) {
    ExpressionsHandler* face = MakeFace();
    // Gives Laugh its own weight of 40. The other expressions have no entry here and are expected
    // to reach 100.
    face->expressionValues.push_back({Expression::Laugh, 40});
    struct Case {
        Expression exp;
        Shape shape;
        float weight;
    } cases[] = {{Expression::Anger, Shape::Anger, 100.f},
                 {Expression::Surprise, Shape::Smile, 100.f},
                 {Expression::Smile, Shape::Smile, 100.f},
                 {Expression::Laugh, Shape::Smile, 40.f},
                 {Expression::Sad, Shape::Sad, 100.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.exp));
        face->Express(c.exp, 1.f);
        // Reset and raise take 0.4 s together, so 0.5 s lands in the hold. With a 1 s hold the
        // lowering ends at 1.6 s, and the next wait reaches 1.7 s, leaving a flat face for the
        // next case.
        tw.StepSeconds(0.5f);
        EXPECT_NEAR(W(c.shape), c.weight, 1.f);
        tw.StepSeconds(1.2f);
        EXPECT_NEAR(W(c.shape), 0.f, 1.f);
    }
    // Neither of these moves a shape through Express. Shutting the eyes for sleep goes through
    // SetFacialExpression, as the blink test shows.
    for (Expression quiet : {Expression::None, Expression::Sleep}) {
        face->Express(quiet, 1.f);
        tw.StepSeconds(0.5f);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(mesh->GetBlendShapeWeight(i), 0.f) << ToString(quiet);
    }
}

TEST_F(CharacterPresentationTest, SecondExpress_StopsTheFirstRaise) {
    ExpressionsHandler* face = MakeFace();
    face->Express(Expression::Anger, 3.f);
    tw.StepSeconds(0.3f);
    // Arrives at 0.3 s, halfway through the anger raise. A first animation left running would go
    // on to hold anger at 100 for 3 s, and the check below at 0.8 s would see it.
    face->Express(Expression::Smile, 3.f);
    tw.StepSeconds(0.5f);
    EXPECT_NEAR(W(Shape::Anger), 0.f, 1.f);
    EXPECT_NEAR(W(Shape::Smile), 100.f, 1.f);
}

TEST_F(CharacterPresentationTest, Blink_ClosesBothEyesUntilSleepHoldsThemShut) {
    ExpressionsHandler* face = MakeFace(true);
    tw.Step();
    ASSERT_TRUE(face->eyeblink.IsActive());
    tw.StepSeconds(0.2f);
    EXPECT_GT(W(Shape::Eyelid1), 90.f);
    EXPECT_GT(W(Shape::Eyelid2), 90.f);
    tw.StepSeconds(0.2f);
    EXPECT_LT(W(Shape::Eyelid1), 10.f);
    // The pause between blinks is whole seconds, 2 to 5; within 6 s the eyes close again.
    float closedAgain = 0.f;
    // Looks at up to 360 frames, 6 s at 60 frames a second, and stops at the first closed eye. If
    // none is seen closedAgain stays 0 and fails the lower bound.
    for (int f = 0; f < 360 && closedAgain == 0.f; ++f) {
        tw.Step();
        if (W(Shape::Eyelid1) > 90.f) closedAgain = static_cast<float>(f) / 60.f;
    }
    // The bounds are the 2 to 5 s pause with some slack for the time the lids themselves need.
    EXPECT_GE(closedAgain, 1.9f);
    EXPECT_LE(closedAgain, 5.3f);

    face->SetFacialExpression(Expression::Sleep);
    EXPECT_FALSE(face->eyeblink.IsActive());
    // Far longer than one blink, which opens the eyes again within 0.4 s, so lids still shut here
    // are being held.
    tw.StepSeconds(3.f);
    EXPECT_NEAR(W(Shape::Eyelid1), 100.f, 1.f);
    EXPECT_NEAR(W(Shape::Eyelid2), 100.f, 1.f);
    face->Express(Expression::Blink, 1.f);
    EXPECT_TRUE(face->eyeblink.IsActive());
}

TEST_F(CharacterPresentationTest, EnableItem_ShowsTheFirstPropOfTheTypeAndRunsItsRig) {
    eng::SceneObject* body = tw.world().CreateObject("Dad");
    auto* rigs = body->AddComponent<eng::RigBuilder>();
    // Off at the start, so finding it enabled later proves that EnableItem switched it on.
    rigs->SetEnabled(false);
    auto* items = body->AddComponent<AI_ItemRefrences>();
    items->_rigBuilder = rigs;
    // Props start hidden and rigs start at weight 0, so a later change can be put down to
    // EnableItem.
    auto prop = [&](const char* name) {
        eng::SceneObject* o = tw.world().CreateObject(name);
        o->SetActive(false);
        return eng::Ref<eng::SceneObject>(o);
    };
    auto rig = [&](const char* name) {
        auto* r = tw.world().CreateObject(name)->AddComponent<eng::TwoBoneIKConstraint>();
        r->weight = 0.f;
        return eng::Ref<eng::TwoBoneIKConstraint>(r);
    };
    auto cup = prop("Cup"), cupTwin = prop("CupTwin"), ball = prop("Ball"), book = prop("Book");
    auto wave = rig("Wave"), hold = rig("Hold");
    // The mug is listed twice, and the first entry must win. Its flag is true and its rig is
    // followed over time below; the book's flag is false and its rig is expected at full weight at
    // once.
    items->_itemsData = {{ItemType::EmptyMug, cup, wave, true, {}},
                         {ItemType::EmptyMug, cupTwin, {}, false, {}},
                         {ItemType::BeachBall, ball, {}, false, {}},
                         {ItemType::Book, book, hold, false, {}}};

    // A type that is not in the list is refused and leaves no trace among the enabled items.
    EXPECT_FALSE(items->EnableItem(ItemType::Pacifier));
    EXPECT_TRUE(items->_enabledItems.empty());

    // The ball has no rig, so its prop appears while the rig builder stays off.
    EXPECT_TRUE(items->EnableItem(ItemType::BeachBall));
    EXPECT_TRUE(ball->activeSelf());
    EXPECT_FALSE(rigs->enabled());

    EXPECT_TRUE(items->EnableItem(ItemType::Book));
    EXPECT_TRUE(book->activeSelf());
    EXPECT_TRUE(rigs->enabled());
    EXPECT_EQ(hold->weight, 1.f);

    // Raise over 1.2 s, hold 2 s, hide, lower over 1.2 s.
    EXPECT_TRUE(items->EnableItem(ItemType::EmptyMug));
    EXPECT_FALSE(cupTwin->activeSelf());
    // The rig is up at 1.2 s, held until 3.2 s and down at 4.4 s. The sample at 3.4 s shows the
    // order: the prop is already hidden while the weight is still falling.
    struct Sample {
        float at;
        float low, high;
        bool shown;
    } timeline[] = {{0.6f, 0.2f, 0.98f, true},
                    {1.25f, 1.f, 1.f, true},
                    {3.1f, 1.f, 1.f, true},
                    {3.4f, 0.02f, 0.98f, false},
                    {4.5f, 0.f, 0.f, false}};
    float now = 0.f;
    for (const Sample& s : timeline) {
        SCOPED_TRACE(s.at);
        tw.StepSeconds(s.at - now);
        now = s.at;
        EXPECT_GE(wave->weight, s.low);
        EXPECT_LE(wave->weight, s.high);
        EXPECT_EQ(cup->activeSelf(), s.shown);
    }
    // Ball, book and mug. The mug is still listed after its prop was hidden, and the refused
    // pacifier was never added.
    EXPECT_EQ(items->_enabledItems.size(), 3u);

    items->DisableAllItems();
    EXPECT_FALSE(ball->activeSelf());
    EXPECT_FALSE(book->activeSelf());
    EXPECT_EQ(hold->weight, 0.f);
    EXPECT_FALSE(rigs->enabled());
    EXPECT_TRUE(items->_enabledItems.empty());
}

TEST_F(CharacterPresentationTest, Footsteps_CountOnlyWhileTheAgentMovesFasterThanTheThreshold) {
    eng::SceneObject* o = tw.world().CreateObject("Walker");
    auto* agent = o->AddComponent<eng::NavMeshAgent>();
    auto* source = o->AddComponent<eng::AudioSource>();
    auto* steps = o->AddComponent<AI_Footsteps>();
    steps->audioSource = source;
    steps->stepDistance = 1.f;
    steps->footstepClips = {eng::AudioClip::Tone("stepA", 0.05f), eng::AudioClip::Tone("stepB", 0.05f)};
    tw.Step();
    // Places the threshold between 0.099 and 0.11: just under it the walk is silent, just over it
    // one step is counted.
    struct Case {
        float speed;
        int steps;
    } cases[] = {{0.099f, 0}, {0.05f, 0}, {0.11f, 1}, {1.f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        // Count and distance start from zero, so metres left from one case cannot bring on a step
        // in the next.
        steps->currentFootStep = 0;
        steps->distanceMoved = 0.f;
        // 1.2 m walked at the given speed, frame by frame.
        float moved = 0.f;
        // The path is the same in each case, 0.02 m a frame, and only the reported velocity
        // differs. With a step distance of 1 m, a walk of 1.2 m is enough for one step and too
        // short for two.
        while (moved < 1.2f) {
            agent->SetVelocity({c.speed, 0.f, 0.f});
            o->transform().SetPosition(o->transform().position() + eng::Vector3{0.02f, 0.f, 0.f});
            moved += 0.02f;
            tw.Step();
        }
        EXPECT_EQ(steps->currentFootStep, c.steps);
    }
}

TEST_F(CharacterPresentationTest, CrossFadeToMovement_AlsoReturnsTheUpperBodyToIdle) {
    // Has to come before the load, whose path is relative to this root.
    eng::Assets::SetRoot(HOMEDAY_ASSETS_DIR);
    eng::SceneObject* o = tw.world().CreateObject("Walker");
    auto* animator = o->AddComponent<eng::Animator>();
    animator->controller = eng::AssetDatabase::Load<eng::AnimatorController>("Characters/CharacterAnimator");
    ASSERT_TRUE(animator->controller);
    auto* wrapper = o->AddComponent<AI_Animator>();
    // Nothing assigns _animator here; the wrapper must find the Animator on its own object, which
    // is why that component is added first.
    EXPECT_EQ(wrapper->_animator.Get(), animator);
    wrapper->SetUpperBody("Hold", 0.1f);
    EXPECT_EQ(animator->GetLayerWeight(1), 1.f);
    // An empty state name must leave the upper body layer as it is.
    wrapper->CrossFadeState("");
    EXPECT_EQ(animator->GetLayerWeight(1), 1.f);
    wrapper->CrossFadeState("Movement");
    EXPECT_EQ(animator->GetLayerWeight(1), 0.f);
    // The layer weight drops at once, but the states need time to fade. Layer 1 must also have
    // reached Idle, although it no longer shows.
    tw.StepSeconds(0.5f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(1).IsName("Idle"));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Movement"));
}

TEST_F(CharacterPresentationTest, DialogueBag_DealsEveryClipOnceBeforeAnyRepeatAcrossItsUsers) {
    auto bag = std::make_shared<StudentDialogueSounds>();
    for (int i = 0; i < 5; ++i)
        bag->dialogueClips.push_back(eng::AudioClip::Tone("line" + std::to_string(i), 0.05f));
    // Two characters share the asset, and so its bag: deal alternately.
    auto first = bag, second = bag;
    for (int round = 0; round < 3; ++round) {
        std::set<std::string> dealt;
        // Five clips are dealt per round, three to one user and two to the other. A repeat would
        // leave fewer than five names in the set.
        for (int i = 0; i < 5; ++i)
            dealt.insert(((i % 2) ? second : first)->GetNextClip()->name);
        EXPECT_EQ(dealt.size(), 5u) << "round " << round;
    }
    // A saved bag of the wrong length, or pointing past its end, starts over.
    bag->shuffledIndices = {0, 1};
    EXPECT_NE(bag->GetNextClip(), nullptr);
    EXPECT_EQ(bag->shuffledIndices.size(), 5u);
    bag->currentIndex = 42;
    EXPECT_NE(bag->GetNextClip(), nullptr);
    // With no clips there is nothing to deal, and the result is null.
    EXPECT_EQ(std::make_shared<StudentDialogueSounds>()->GetNextClip(), nullptr);
}

TEST_F(CharacterPresentationTest, LookAt_TurnsTheHeadForItsTimeAndASecondLookReplacesTheFirst) {
    eng::SceneObject* body = tw.world().CreateObject("Mom");
    eng::SceneObject* head = tw.world().CreateObject("Head");
    head->transform().SetParent(&body->transform());
    // The head is level with both targets at 1.5 m, so it turns sideways only and the sign of
    // forward.x tells which side it faces.
    head->transform().SetLocalPosition({0.f, 1.5f, 0.f});
    auto* look = body->AddComponent<LookAtHandler>();
    look->head = &head->transform();
    eng::SceneObject* left = tw.world().CreateObject("Left");
    left->transform().SetPosition({-5.f, 1.5f, 0.f});
    eng::SceneObject* right = tw.world().CreateObject("Right");
    right->transform().SetPosition({5.f, 1.5f, 0.f});
    tw.Step();

    look->LookAtTarget(&left->transform(), 2.f);
    // The test adds no constraint itself; the handler must have put one on the head by now.
    auto* aim = head->GetComponent<eng::MultiAimConstraint>();
    ASSERT_NE(aim, nullptr);
    tw.StepSeconds(0.6f);
    // A weight of 0.6 after 0.6 s fits a steady rise of 1 per second.
    EXPECT_NEAR(aim->weight, 0.6f, 0.01f);
    EXPECT_LT(head->transform().forward().x, -0.3f) << "turned towards the left";

    // Called while the first look still has time left. The old target must be replaced, not joined
    // by the new one, and the weight starts again from 0.
    look->LookAtTarget(&right->transform(), 2.f);
    ASSERT_EQ(aim->sources.size(), 1u);
    EXPECT_EQ(aim->sources[0].transform.Get(), &right->transform());
    EXPECT_EQ(aim->weight, 0.f);
    tw.StepSeconds(0.6f);
    EXPECT_GT(head->transform().forward().x, 0.3f);

    // Brings the second look to 2.6 s, past its 2 s, so the source is gone and the constraint is
    // off.
    tw.StepSeconds(2.f);
    EXPECT_TRUE(aim->sources.empty());
    EXPECT_FALSE(aim->enabled());
    EXPECT_NEAR(head->transform().forward().z, 1.f, 0.01f) << "back to its own rotation";
}

}  // namespace
}  // namespace game::test
