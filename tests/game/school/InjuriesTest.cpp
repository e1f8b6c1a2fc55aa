/*
 * Tests three nursing treatments by calling their input handlers directly and stepping simulated
 * time: glass pulled out with held tools, a cut sewn with drawn lines, and a wound sprayed until
 * it heals. The base fixture makes an injury from a template, starts it on the nursing activity
 * and passes a callback that raises the cure count. The stitching and spray fixtures do this in
 * their set-up and then hand the injury a progress panel. Sounds are recorded in the order played,
 * and tests that check for silence clear the list first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/school/GlassInjury.h"
#include "game/school/InjuryStitching.h"
#include "game/school/SprayInjury.h"
#include "game/school/StitchingArea.h"
#include "tests/game/school/NursingTestSupport.h"

namespace game::test {
namespace {

/// An authored injury template made on the pupil's arm and started by the nursing activity's fields,
/// as a run does it, with the cure counted.
class InjuriesTest : public NursingTest {
public:
    InjuriesTest() {
        EventManager::Sounds::PlaySoundOneShotEnum.Attach(
            this, [this](SoundEffect s, float) { sounds.push_back(s); });
    }
    // The listener captures this, so it must be gone before the fixture is.
    ~InjuriesTest() override { EventManager::Sounds::PlaySoundOneShotEnum.DetachOwner(this); }

    // Returns null when the template can't be made or lacks the component, and then no interaction
    // has started, so callers assert on the result before using it.
    template <class T>
    T* Make(const char* name) {
        eng::SceneObject* o = eng::Resources::Instantiate(name, &arm->transform());
        T* injury = o ? o->GetComponent<T>() : nullptr;
        if (injury) injury->StartInteraction(*nursing, [this] { ++cured; });
        return injury;
    }

    int Count(SoundEffect s) const { return static_cast<int>(std::count(sounds.begin(), sounds.end(), s)); }

    // A count rather than a flag, so a cure reported twice fails the tests that expect exactly 1.
    int cured = 0;
    std::vector<SoundEffect> sounds;
};

TEST(GlassSteps, EachToolIsTakenAtItsStepAndTestedOnTheNext) {
    // A tool is taken at 0, 3 and 5 and tested for reach one step later, at 1, 4 and 6. Steps 2
    // and 7 do neither, so both lookups must give null there.
    const struct {
        int step;
        bool picks;
        bool testsReach;
    } cases[] = {{0, true, false}, {1, false, true}, {2, false, false}, {3, true, false},
                 {4, false, true}, {5, true, false}, {6, false, true},  {7, false, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(GlassInjury::PickedAt(c.step) != nullptr, c.picks) << c.step;
        EXPECT_EQ(GlassInjury::HeldAt(c.step) != nullptr, c.testsReach) << c.step;
    }
    EXPECT_EQ(GlassInjury::PickedAt(0)->tool, GlassInjury::Tool::Tweezers);
    EXPECT_EQ(GlassInjury::PickedAt(3)->tool, GlassInjury::Tool::Ointment);
    EXPECT_EQ(GlassInjury::PickedAt(5)->tool, GlassInjury::Tool::BandAid);
}

TEST_F(InjuriesTest, GlassTweezersReachTheShardOnlyWithinItsReach) {
    auto* glass = Make<GlassInjury>("Injuries/GlassShard");
    ASSERT_NE(glass, nullptr);
    glass->Press();
    EXPECT_EQ(glass->taskStep, 1);
    // A second press holds the same tweezers again.
    glass->isPointerDown = false;
    glass->Press();
    EXPECT_EQ(glass->taskStep, 1);
    eng::Vector3 shard = glass->movementPositions[2]->position();
    // 0.031 and 0.029 from the shard bracket the reach: the first leaves the step at 1, the second
    // moves it to 2.
    glass->heldItem->SetPosition(shard + eng::Vector3{0.031f, 0.f, 0.f});
    glass->TestReach();
    EXPECT_EQ(glass->taskStep, 1);
    glass->heldItem->SetPosition(shard + eng::Vector3{0.029f, 0.f, 0.f});
    glass->TestReach();
    EXPECT_EQ(glass->taskStep, 2);
    EXPECT_TRUE(glass->movementLocked);
    // A press during the sequence is ignored, its click too.
    sounds.clear();
    glass->Press();
    EXPECT_TRUE(sounds.empty());
}

TEST_F(InjuriesTest, GlassTreatmentRunsItsThreeStepsToTheCure) {
    auto* glass = Make<GlassInjury>("Injuries/GlassShard");
    ASSERT_NE(glass, nullptr);
    auto* bar = eng::Resources::Instantiate("UI_EmergencyNursing")->GetComponent<UI_EmergencyNursing>();
    glass->link.uiPanel = bar;
    const struct {
        int takeAt;
        float progress;
    } steps[] = {{0, 0.3f}, {3, 0.7f}, {5, 1.f}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.takeAt);
        ASSERT_EQ(glass->taskStep, s.takeAt);
        glass->Press();
        // The press has already moved the step on, so the tool taken at 0 is looked up at 1, the
        // one from 3 at 4 and the one from 5 at 6.
        const auto* tool = GlassInjury::HeldAt(glass->taskStep);
        ASSERT_NE(tool, nullptr);
        // A negative pose means the tool is aimed at the wound itself; otherwise it is an index
        // into the movement positions.
        eng::Transform* target = tool->targetPose < 0 ? &glass->injuryHeavy->transform()
                                                      : glass->movementPositions[tool->targetPose].Get();
        glass->heldItem->SetPosition(target->position());
        glass->TestReach();
        EXPECT_TRUE(glass->movementLocked);
        glass->isPointerDown = false;
        // 5.3 s carries the first two tools through their sequences to the next pick-up step. The
        // last one gets 1.2 s, enough to fill the bar but short of the cure, whose count must
        // still be 0 below.
        tw.StepSeconds(s.progress < 1.f ? 5.3f : 1.2f);
        EXPECT_NEAR(bar->fillbar->fillAmount(), s.progress, 1e-4f);
    }
    EXPECT_EQ(cured, 0);
    tw.StepSeconds(1.4f + GlassInjury::kCureAfter);
    EXPECT_EQ(cured, 1);
    EXPECT_EQ(Count(SoundEffect::XpLevelUp), 1);
}

// The distance adds the gaps at both ends for each pairing of ends and keeps the smaller sum. For
// "both ends off" the straight pairing gives 0.01 + 0.01 = 0.02 and the crossed one about 0.2, so
// 0.02 is expected.
TEST(StitchDistance, IsTheBetterOfTheTwoDirections) {
    const eng::Vector3 s{0.f, 0.f, 0.f}, e{0.f, 0.1f, 0.f};
    const struct {
        const char* name;
        eng::Vector3 p0, p1;
        float distance;
    } cases[] = {
        {"along", {0.f, 0.f, 0.f}, {0.f, 0.1f, 0.f}, 0.f},
        {"reversed", {0.f, 0.1f, 0.f}, {0.f, 0.f, 0.f}, 0.f},
        {"both ends off", {0.01f, 0.f, 0.f}, {0.f, 0.1f, 0.01f}, 0.02f},
        {"one end off", {0.f, 0.005f, 0.f}, {0.f, 0.1f, 0.f}, 0.005f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(InjuryStitching::GetStitchDistance(c.p0, c.p1, s, e), c.distance, 1e-6f) << c.name;
}

class StitchingTest : public InjuriesTest {
public:
    // An ASSERT that fails here keeps the test body from running, so the tests use stitching and
    // area without checking them again.
    void SetUp() override {
        stitching = Make<InjuryStitching>("Injuries/Stitch");
        ASSERT_NE(stitching, nullptr);
        area = stitching->stichArea.Get();
        ASSERT_NE(area, nullptr);
        bar = eng::Resources::Instantiate("UI_EmergencyNursing")->GetComponent<UI_EmergencyNursing>();
        stitching->link.uiPanel = bar;
    }
    eng::Vector3 Start(int i) const { return stitching->stitches[i].startPoint->position(); }
    eng::Vector3 End(int i) const { return stitching->stitches[i].endPoint->position(); }
    // The line already stands in area->stitches while it is dragged; the release either sews it or
    // drops it.
    void Draw(eng::Vector3 from, eng::Vector3 to) {
        area->PressAt(from);
        area->DragTo(to);
        area->Release();
    }
    InjuryStitching* stitching = nullptr;
    StitchingArea* area = nullptr;
    UI_EmergencyNursing* bar = nullptr;
};

// Which guide a drawn line sews: the nearest open one closer than 0.02, either way round.
TEST_F(StitchingTest, ALineSewsTheNearestOpenGuideCloseEnough) {
    const eng::Vector3 off{0.01f, 0.f, 0.f};
    // Exactly 0.02 over the two ends is not close enough.
    Draw(Start(1) + off, End(1) + off);
    EXPECT_EQ(stitching->stitchesCount, 0);
    EXPECT_TRUE(area->stitches.empty());
    // Drawn from its end to its start, the guide is sewn all the same.
    Draw(End(1), Start(1));
    EXPECT_EQ(stitching->stitchesCount, 1);
    EXPECT_TRUE(stitching->stitches[1].isDone);
    EXPECT_FALSE(stitching->stitches[1].guideline->activeSelf());
    EXPECT_NEAR(bar->fillbar->fillAmount(), 0.f, 1e-4f);
    tw.StepSeconds(0.3f);
    EXPECT_NEAR(bar->fillbar->fillAmount(), 1.f / 3.f, 1e-4f);
    EXPECT_FLOAT_EQ(stitching->_mesh->GetBlendShapeWeight(1), 100.f);
    // Snapped onto the guide: point 0 to its start, though drawn the other way.
    eng::LineRenderer* sewn = area->stitches.back().Get();
    EXPECT_LT(Gap(sewn->GetPosition(0), Start(1)), 1e-4f);
    // Over the sewn guide again: measured against the open ones only, and too far from them.
    Draw(Start(1), End(1));
    EXPECT_EQ(stitching->stitchesCount, 1);
    EXPECT_EQ(area->stitches.size(), 1u);
    // Half way between two open guides: the earlier one wins the tie.
    const eng::Vector3 mid0 = (Start(0) + Start(2)) * 0.5f, mid1 = (End(0) + End(2)) * 0.5f;
    // No release, so the line is still unsewn and can be measured directly. Guide 1 was sewn above
    // and no longer competes.
    area->PressAt(mid0);
    area->DragTo(mid1);
    EXPECT_EQ(stitching->GetClosestStitch(*area->stitches.back().Get()), &stitching->stitches[0]);
}

TEST_F(StitchingTest, TheCutIsCuredThreeAndAHalfSecondsAfterTheLastStitch) {
    auto material = std::weak_ptr<eng::Material>();
    for (int i = 0; i < 3; ++i) {
        Draw(Start(i), End(i));
        tw.StepSeconds(0.3f);
        EXPECT_EQ(bar->star->localScale().x == 1.f, i == 2) << i;
    }
    material = stitching->_mesh->material();
    EXPECT_FALSE(area->_isActive);
    // 0.3 s already passed in the loop, so this stops at 3.4 s after the last stitch and the next
    // wait reaches 3.6 s.
    tw.StepSeconds(3.4f - 0.3f);
    EXPECT_EQ(cured, 0);
    EXPECT_EQ(Count(SoundEffect::XpLevelUp), 1);
    tw.StepSeconds(0.2f);
    EXPECT_EQ(cured, 1);
    tw.Step(2);
    // The cut's own material went with the injury.
    EXPECT_TRUE(material.expired());
}

TEST_F(StitchingTest, TheSurfaceDrawsOnlyWhileAllowed) {
    stitching->EndInteraction();
    sounds.clear();
    area->PressAt(Start(0));
    EXPECT_TRUE(area->stitches.empty());
    EXPECT_TRUE(sounds.empty());
    int placed = 0;
    InjuryStitching::OnStitchPlaced.Attach(this, [&placed](eng::LineRenderer*) { ++placed; });
    area->_isActive = true;
    area->Release();
    EXPECT_EQ(placed, 0);
    // The handler writes to a local, so it must be detached before the test returns.
    InjuryStitching::OnStitchPlaced.DetachOwner(this);
}

class SprayTest : public InjuriesTest {
public:
    void SetUp() override {
        spray = Make<SprayInjury>("Injuries/Spray");
        ASSERT_NE(spray, nullptr);
        bar = eng::Resources::Instantiate("UI_EmergencyNursing")->GetComponent<UI_EmergencyNursing>();
        spray->link.uiPanel = bar;
    }
    SprayInjury* spray = nullptr;
    UI_EmergencyNursing* bar = nullptr;
};

TEST_F(SprayTest, TheJetHealsOnlyOnTheWound) {
    const eng::Vector3 wound = spray->_mesh->transform().position();
    const struct {
        float away;
        bool heals;
    } cases[] = {{0.021f, false}, {0.02f, true}, {0.f, true}};
    // The limit itself counts as on the wound: 0.02 heals and 0.021 does not.
    for (const auto& c : cases) {
        const float before = spray->remainingInjury;
        spray->JetHit(wound + eng::Vector3{c.away, 0.f, 0.f});
        EXPECT_EQ(spray->remainingInjury < before, c.heals) << c.away;
    }
}

TEST_F(SprayTest, LiftingTheFingerEndsOnlyWithAFifthOrLessLeft) {
    const struct {
        float left;
        bool ends;
    } cases[] = {{2.05f, false}, {2.f, true}};
    // The case that goes on comes first, because once the interaction has ended a further press
    // does nothing.
    for (const auto& c : cases) {
        spray->remainingInjury = c.left;
        spray->Press();
        spray->Release();
        EXPECT_EQ(!spray->interactionActive, c.ends) << c.left;
    }
    EXPECT_FALSE(spray->_haptics.running());
    // After the end a press sprays nothing.
    spray->Press();
    EXPECT_FALSE(spray->isDragging);
}

TEST_F(SprayTest, TwoHundredStepsHealTheWoundAndTheNextEndsIt) {
    std::weak_ptr<eng::Material> copy = spray->_runtimeFillMaterial;
    // An empty weak pointer counts as expired, so without this check the last line could pass with
    // no copy having existed.
    ASSERT_FALSE(copy.expired());
    for (int i = 0; i < 200; ++i)
        spray->Heal();
    EXPECT_LE(spray->remainingInjury, 0.f);
    EXPECT_TRUE(spray->interactionActive);
    // The star waits for an exact 1, which only the release rule sets.
    tw.StepSeconds(0.3f);
    EXPECT_EQ(bar->star->localScale().x, 0.f);
    // The 200th step leaves nothing to heal, yet the interaction stays active; it takes one more
    // call to end it.
    spray->Heal();
    EXPECT_FALSE(spray->interactionActive);
    tw.StepSeconds(SprayInjury::kCureAfter + 0.1f);
    EXPECT_EQ(cured, 1);
    tw.Step(2);
    EXPECT_TRUE(copy.expired());
}

}  // namespace
}  // namespace game::test
