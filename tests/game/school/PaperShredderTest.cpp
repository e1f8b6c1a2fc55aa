/*
 * Tests the library's paper shredder and the loose sheet that is dragged into its slot, both taken
 * from the authored library level. OpenShredder arms the duty by its task, interacts and waits
 * until the first paper is fed. From there one test holds a simulated finger down, while others
 * call the shredding steps directly to control the frame time. The sheet tests need no task: they
 * move the sheet or give it screen points.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "game/school/InteractablePaperShredder.h"
#include "game/school/ShreddingPaper.h"
#include "game/school/UI_PaperShredding.h"
#include "tests/game/school/SchoolTestSupport.h"

namespace game::test {
namespace {

class PaperShredderTest : public SchoolTest {
public:
    PaperShredderTest() {
        // Any panel the duty asks for is loaded by its own name, so these tests run with the
        // authored panel.
        EventManager::UI::OpenPanel.Attach(this, [](UIPanels panel, CanvasType) -> eng::SceneObject* {
            return eng::Resources::Instantiate(NameOf(panel));
        });
    }

    /// The library's shredder, armed by its task and walked into, with its first paper fed.
    InteractablePaperShredder* OpenShredder() {
        eng::SceneObject* lib = eng::Resources::Instantiate("Level/Library");
        EXPECT_NE(lib, nullptr);
        tw.Step();
        auto* s = lib ? lib->GetComponentInChildren<InteractablePaperShredder>(true) : nullptr;
        EXPECT_NE(s, nullptr);
        // A function that returns a value can't use the fatal assertions, so a missing shredder is
        // recorded as a failure and handed on as null. Callers check the result before using it.
        if (!s) return nullptr;
        EventManager::Tasks::OnTaskActivated.Raise(MakeTask(TaskMiniGameType::None, s->interactableType));
        s->Interact(nullptr);
        // The wait is the start, then the feeding of the first paper, then a small margin, after
        // which holding shreds.
        tw.StepSeconds(1.1f + InteractablePaperShredder::kFeedSeconds + 0.05f);
        return s;
    }

    /// Holds a finger down for `seconds`.
    void Hold(float seconds) {
        const eng::Vector2 p{540.f, 900.f};
        // A drag that begins and ends at the same point is a finger held still. Time is stepped by
        // the same span, so the finger is up again at about the time this returns.
        tw.input().Drag(p, p, seconds);
        tw.StepSeconds(seconds);
    }

    // Counts instead of only looking for the entry, so a report made twice would show.
    int Seen(const std::string& what) const { return static_cast<int>(std::ranges::count(order.seen, what)); }

    HubOrder order;
};

TEST_F(PaperShredderTest, HoldingThroughTheStackShredsEachPaperAndTheBarFillsOnlyAtTheLast) {
    auto* s = OpenShredder();
    ASSERT_TRUE(s && s->uiPanel && s->papers.size() == 3u);
    EXPECT_TRUE(s->canShred);
    EXPECT_EQ(Seen("ItemUse PaperShredder"), 0) << "no start report";
    // Seconds to shred one full paper, as a paper's health runs from 1 to 0.
    const float perPaper = 1.f / InteractablePaperShredder::kShredPerSecond;
    Hold(perPaper * 0.5f);
    EXPECT_NEAR(s->paperHealth, 0.5f, 0.05f);
    // The paper's height follows its health, so the sheet visibly shrinks as it is shredded.
    EXPECT_NEAR(s->papers[0]->transform().localScale().y, s->paperHealth, 1e-5f);
    // Two papers and a bit, with the feeding pauses between them: short of the end the star waits.
    Hold(perPaper * 0.5f + 0.05f + InteractablePaperShredder::kFeedSeconds + perPaper +
         InteractablePaperShredder::kFeedSeconds + perPaper * 0.9f);
    // By now the first two papers are gone and the third is about nine tenths shredded. The next
    // hold adds two tenths, which takes it past its end.
    EXPECT_EQ(s->currPaper, 3);
    EXPECT_FALSE(s->uiPanel->finished);
    Hold(perPaper * 0.2f);
    EXPECT_TRUE(s->uiPanel->finished) << "full on the last paper's last frame";
    // Input stops with the last paper, so a finger still down has no further effect.
    EXPECT_FALSE(s->inputRunning());
    tw.StepSeconds(3.f);
    EXPECT_EQ(Seen("ItemUse PaperShredder"), 1);
    tw.StepSeconds(1.f);
    EXPECT_EQ(Seen("EnableInput"), 1);
    EXPECT_TRUE(camera->enabled());
    // Back on the stack 30 s after the end, still shrunk until the next arming.
    tw.StepSeconds(27.f);
    // About 31 s have passed since the end: 3 + 1 + 27.
    EXPECT_LT(Gap(s->papers[2]->transform().position(), s->paperPostions[2]), 1e-4f);
    EXPECT_LT(s->papers[2]->transform().localScale().y, 0.01f);
    EventManager::Tasks::OnTaskActivated.Raise(MakeTask(TaskMiniGameType::None, s->interactableType));
    EXPECT_FLOAT_EQ(s->papers[2]->transform().localScale().y, 1.f);
}

TEST_F(PaperShredderTest, ShreddingTakesAsLongAtAnyFrameRate) {
    auto* s = OpenShredder();
    ASSERT_TRUE(s && s->canShred);
    for (float fps : {30.f, 60.f, 120.f}) {
        SCOPED_TRACE(fps);
        // Each rate starts from a full paper, as the loop before has worn it down.
        s->paperHealth = 1.f;
        // One second is cut into as many steps as the rate has frames, for example 30 steps of
        // 1/30 s. The loss has to come to kShredPerSecond each time, which holds only if a step
        // scales with its length.
        for (int frame = 0; frame < static_cast<int>(fps); ++frame)
            s->ShredPaper(1.f / fps);
        EXPECT_NEAR(s->paperHealth, 1.f - InteractablePaperShredder::kShredPerSecond, 1e-3f);
    }
}

TEST_F(PaperShredderTest, WhileAPaperIsFedHoldingShredsNothingAndLettingGoShowsTheHint) {
    auto* s = OpenShredder();
    ASSERT_TRUE(s && s->uiPanel);
    eng::SceneObject* hint = s->uiPanel->guideline.Get();
    ASSERT_TRUE(hint);
    // Emptying the paper by hand makes the next step with a finger down move on to the second one,
    // without shredding the first in full.
    s->paperHealth = 0.f;
    s->InputStep(true, 1.f / 60.f);
    EXPECT_EQ(s->currPaper, 2) << "the next paper is being fed";
    EXPECT_FALSE(s->canShred);
    // A long step with the finger down, during the feeding: health must stay at 0, and the hint
    // stays hidden because the finger has not let go.
    s->InputStep(true, 0.3f);
    EXPECT_FALSE(hint->activeSelf());
    EXPECT_FLOAT_EQ(s->paperHealth, 0.f) << "nothing shredded while feeding";
    s->InputStep(false, 1.f / 60.f);
    EXPECT_TRUE(hint->activeSelf());
    // The sound stops along with the release, even though a paper is still being fed.
    EXPECT_FALSE(s->shredSound->activeSelf());
}

TEST_F(PaperShredderTest, LooseSheet_SnapsIntoItsSlotWhenLetGoCloseAndOtherwiseSpringsBack) {
    eng::SceneObject* lib = eng::Resources::Instantiate("Level/Library");
    tw.Step();
    auto* sheet = lib->GetComponentInChildren<ShreddingPaper>(true);
    ASSERT_TRUE(sheet && sheet->targetPos);
    int snapped = 0;
    EventManager::Sounds::PlaySoundOneShotEnum.Attach(this, [&](SoundEffect s, float) {
        if (s == SoundEffect::Success2) ++snapped;
    });
    const eng::Vector3 slot = sheet->targetPos->position();
    struct Case {
        const char* name;
        float off;
        bool placed;
    };
    // The snapping distance lies between these two offsets. The far case runs first because the
    // sound counter is not reset and the sheet stays in its slot after the close one.
    const Case cases[] = {{"far", 0.3f, false}, {"close", 0.15f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sheet->transform().SetPosition(slot + eng::Vector3{c.off, 0.f, 0.f});
        // More than a question: the call also starts the move, to the slot or back to the start,
        // which the next lines wait for.
        EXPECT_EQ(sheet->IsPlaced(), c.placed);
        tw.StepSeconds(ShreddingPaper::kMoveSeconds + 0.05f);
        EXPECT_LT(Gap(sheet->transform().position(), c.placed ? slot : sheet->startPos), 1e-3f);
        EXPECT_EQ(snapped, c.placed ? 1 : 0);
    }
    // Once in its slot it ignores the finger.
    sheet->DragTo({540.f, 900.f});
    // Checked without stepping time, so the drag itself must have left the sheet alone.
    EXPECT_LT(Gap(sheet->transform().position(), slot), 1e-3f);
    // The handler refers to a local counter, so it has to go before the test returns.
    EventManager::Sounds::PlaySoundOneShotEnum.DetachOwner(this);
}

TEST_F(PaperShredderTest, LooseSheet_FollowsTheFingerOverTheSurfacesAndTurnsNearItsSlot) {
    eng::SceneObject* lib = eng::Resources::Instantiate("Level/Library");
    tw.Step();
    auto* sheet = lib->GetComponentInChildren<ShreddingPaper>(true);
    ASSERT_TRUE(sheet && sheet->cam);
    eng::Camera* cam = sheet->cam.Get();
    // Turns a world point into the screen point a finger would touch, so the drag has to find its
    // own way back from the screen to a surface.
    auto screenOf = [&](eng::Vector3 w) {
        const eng::Vector3 s = cam->WorldToScreenPoint(w);
        return eng::Vector2{s.x, s.y};
    };
    // On the stand next to the slot: it takes the slot's turn.
    const eng::Vector3 nearSlot = sheet->targetPos->position() + eng::Vector3{0.05f, -0.04f, 0.05f};
    sheet->DragTo(screenOf(nearSlot));
    // The tolerance is 5 cm because the sheet lands on the surface under the finger, which need
    // not be the exact point projected.
    EXPECT_LT(Gap(sheet->transform().position(), nearSlot), 0.05f);
    EXPECT_LT(Gap(sheet->transform().localEulerAngles(), sheet->targetPos->localEulerAngles()), 0.1f);
    // Back on the shredder's top by its start: its own turn.
    sheet->DragTo(screenOf(sheet->startPos + eng::Vector3{0.f, -0.004f, 0.f}));
    EXPECT_LT(Gap(sheet->transform().position(), sheet->startPos), 0.05f);
    EXPECT_LT(Gap(sheet->transform().localEulerAngles(), sheet->startRot), 0.1f);
}

}  // namespace
}  // namespace game::test
