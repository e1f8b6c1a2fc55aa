/*
 * Feeds strokes to an answer box as press, drag and lift, and checks when the box judges them and
 * which mark it takes. A tick drawn in one stroke is judged only after a wait of half a second,
 * since a second stroke may turn it into a cross; a second stroke is judged as the finger lifts.
 * The fixture listens to static events to count marks and error sounds and to log the finger. Time
 * passes only when a test steps it, so each wait is checked from both sides.
 */
#include "game/school/DrawingArea.h"

#include <gtest/gtest.h>

#include "engine/render/LineRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/EventManager.h"
#include "game/school/InteractableDrawTest.h"
#include "tests/game/school/SchoolTestSupport.h"

namespace game::test {
namespace {

using Stroke = std::vector<eng::Vector2>;

/// One 100 x 100 answer box whose right mark is a tick, with the marks and errors it raises counted.
class DrawingAreaTest : public SchoolTest {
public:
    DrawingAreaTest() {
        box = AddBox("Box");
        DrawingArea::onQuestionMarked.Attach(this, [this] { ++marks; });
        EventManager::Sounds::PlaySoundOneShotEnum.Attach(this, [this](SoundEffect s, float) {
            if (s == SoundEffect::SmallError) ++errors;
        });
        InteractableDrawTest::UpdateDrawingState.Attach(this, [this](bool on) { fingers.push_back(on); });
    }
    // The events are static and the handlers capture this, so a handler left attached would write
    // into a fixture that is gone.
    ~DrawingAreaTest() override {
        DrawingArea::onQuestionMarked.DetachOwner(this);
        EventManager::Sounds::PlaySoundOneShotEnum.DetachOwner(this);
        InteractableDrawTest::UpdateDrawingState.DetachOwner(this);
    }

    // The size and _image are set while the object is inactive, so they are in place when it is
    // activated. Init follows and makes a tick the right mark; a test can call Init again to
    // choose a cross.
    DrawingArea* AddBox(const char* name) {
        eng::SceneObject* o = world().CreateObject(name, nullptr);
        o->SetActive(false);
        auto* rt = o->AddComponent<eng::RectTransform>();
        rt->SetSizeDelta({100.f, 100.f});
        auto* b = o->AddComponent<DrawingArea>();
        b->_image = o->AddComponent<eng::Image>();
        o->SetActive(true);
        b->Init(DrawState::True, nullptr);
        return b;
    }

    // The stroke needs at least one point, because front() is read unchecked. The first point is
    // the press and the others are drags.
    void Draw(DrawingArea& b, const Stroke& s) {
        b.PointerDownAt(s.front());
        for (size_t i = 1; i < s.size(); ++i)
            b.DragTo(s[i]);
        b.PointerUp();
    }

    // Points are measured from the box's centre, so the box reaches from -50 to 50 on both axes.
    // Both strokes run left to right: rising alone is a tick, and rising followed by falling is a
    // cross.
    const Stroke rising{{-30, -30}, {0, 0}, {30, 30}};
    const Stroke falling{{-30, 30}, {0, 0}, {30, -30}};
    DrawingArea* box = nullptr;
    int marks = 0;
    int errors = 0;
    // True for each press and false for each lift, so three strokes leave six entries.
    std::vector<bool> fingers;
};

TEST_F(DrawingAreaTest, SingleStroke_IsJudgedHalfASecondAfterTheFingerLifts) {
    Draw(*box, rising);
    EXPECT_EQ(fingers, (std::vector<bool>{true, false})) << "the pencil sound follows the finger";
    // Checked at 0.4 s and again at 0.6 s after the lift, on either side of the half second.
    tw.StepSeconds(0.4f);
    EXPECT_EQ(box->state, DrawState::None) << "a second stroke may still follow";
    tw.StepSeconds(0.2f);
    EXPECT_EQ(box->state, DrawState::True);
    EXPECT_EQ(marks, 1);
    EXPECT_EQ(errors, 0);
    EXPECT_TRUE(box->Result());
}

TEST_F(DrawingAreaTest, SecondStrokeWithinTheWait_IsJudgedWithTheFirstAtOnce) {
    Draw(*box, rising);
    tw.StepSeconds(0.3f);
    box->PointerDownAt(falling.front());
    EXPECT_FALSE(box->recognitionPending()) << "the new stroke cancels the wait";
    box->DragTo(falling[1]);
    box->DragTo(falling[2]);
    box->PointerUp();
    EXPECT_EQ(box->state, DrawState::False) << "a cross, judged as the finger lifts";
    // Runs well past the end of the first stroke's wait. Had that wait survived, the box would be
    // judged again and marks would be 2.
    tw.StepSeconds(1.f);
    EXPECT_EQ(box->state, DrawState::False);
    EXPECT_EQ(marks, 1);
    // The right mark was a tick: the box stays marked but flashes its warning.
    EXPECT_FALSE(box->Result());
    EXPECT_EQ(errors, 1);
}

TEST_F(DrawingAreaTest, RightToLeftStroke_StaysOnTheBoxUnjudged) {
    Draw(*box, {{30, 30}, {0, 0}, {-30, -30}});
    tw.StepSeconds(1.f);
    EXPECT_EQ(box->state, DrawState::None);
    EXPECT_EQ(box->strokes.size(), 1u);
    EXPECT_EQ(box->lineRenderers.size(), 1u);
}

TEST_F(DrawingAreaTest, TwoUnrecognisedStrokes_AreWipedAndTheBoxIsEmptyAgain) {
    // Both strokes run right to left. The first alone brings no mark and stays; it is the lift of
    // the second that wipes the pair.
    Draw(*box, {{30, -20}, {-30, -20}});
    Draw(*box, {{30, 20}, {-30, 20}});
    EXPECT_EQ(box->state, DrawState::None);
    EXPECT_TRUE(box->strokes.empty());
    EXPECT_TRUE(box->lineRenderers.empty());
    // The box's lists are empty at once, but the line objects are looked for only after a step.
    tw.Step();
    EXPECT_EQ(world().FindObjectsOfType<eng::LineRenderer>().size(), 0u) << "their lines are gone";
    Draw(*box, rising);
    tw.StepSeconds(0.6f);
    EXPECT_EQ(box->state, DrawState::True) << "and it takes a new mark";
}

TEST_F(DrawingAreaTest, MarkedBox_RecordsNoFurtherStrokes) {
    Draw(*box, rising);
    tw.StepSeconds(0.6f);
    ASSERT_EQ(box->state, DrawState::True);
    Draw(*box, falling);
    Draw(*box, rising);
    tw.StepSeconds(1.f);
    EXPECT_EQ(box->strokes.size(), 1u);
    EXPECT_EQ(box->state, DrawState::True);
    EXPECT_EQ(marks, 1);
    EXPECT_EQ(fingers.size(), 6u) << "touches still raise the pencil sound";
}

TEST_F(DrawingAreaTest, DragOutsideTheBox_AddsNoPoints) {
    box->PointerDownAt({0, 0});
    // 60 and -55 lie beyond the half size of 50, so these two points are left out. The same stroke
    // goes on once the finger is back inside.
    box->DragTo({60, 0});
    box->DragTo({0, -55});
    box->DragTo({10, 10});
    box->PointerUp();
    EXPECT_EQ(box->strokes.front(), (Stroke{{0, 0}, {10, 10}}));
}

TEST_F(DrawingAreaTest, AutoMark_PutsTheRightMarkAndLeavesAMarkedBoxAlone) {
    DrawingArea* cross = AddBox("CrossBox");
    cross->Init(DrawState::False, nullptr);
    box->AutoMark();
    cross->AutoMark();
    EXPECT_EQ(box->state, DrawState::True);
    EXPECT_EQ(cross->state, DrawState::False);
    EXPECT_EQ(errors, 0);
    DrawingArea* wrong = AddBox("HandMarked");
    // Two strokes make a cross on a box whose right mark is a tick, so the hand mark is wrong on
    // purpose.
    Draw(*wrong, rising);
    Draw(*wrong, falling);
    ASSERT_EQ(wrong->state, DrawState::False);
    wrong->AutoMark();
    EXPECT_EQ(wrong->state, DrawState::False) << "a hand mark stands, right or wrong";
    // Two automatic marks and one by hand. The AutoMark call on the marked box adds none.
    EXPECT_EQ(marks, 3);
}

TEST_F(DrawingAreaTest, Strokes_ShareOneMaterial) {
    // This stroke runs right to left and so stays on the box unjudged. The second is not lifted,
    // because a lift would have the pair judged and could remove the lines compared below.
    Draw(*box, {{30, 30}, {-30, -30}});
    box->PointerDownAt({30, -20});
    box->DragTo({-30, -20});
    ASSERT_EQ(box->lineRenderers.size(), 2u);
    ASSERT_TRUE(box->lineRenderers[0]->sharedMaterial());
    EXPECT_EQ(box->lineRenderers[0]->sharedMaterial(), box->lineRenderers[1]->sharedMaterial());
}

TEST_F(DrawingAreaTest, ClearSafely_WaitsForTheFingerToLift) {
    box->PointerDownAt({0, 0});
    box->DragTo({10, 10});
    // With the finger down the request is only remembered, and the lift carries it out. The second
    // stepped afterwards shows that no judgement follows.
    box->ClearSafely();
    EXPECT_EQ(box->strokes.size(), 1u) << "the stroke under the finger stays";
    box->PointerUp();
    EXPECT_TRUE(box->strokes.empty());
    tw.StepSeconds(1.f);
    EXPECT_EQ(box->state, DrawState::None);
}

}  // namespace
}  // namespace game::test
