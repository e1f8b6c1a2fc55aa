/*
 * Plays three drag-puzzle duties (brush sorting, a jigsaw and paper sorting) from arming to
 * hand-back. A run is driven by raising the task event, walking into the duty, setting the pieces'
 * transforms and calling Drop, with simulated time stepped in between. The hub's entries and the
 * success sound land in one log, and the tests count entries just before and just after a moment
 * to pin down when it falls. The arming event has to name the duty's own target and come before
 * the interaction, and pieces are dropped only once the run has started. The last test puts all
 * three duties through one sequence by means of a table of callbacks.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "game/school/InteractableBrushSort.h"
#include "game/school/InteractableJigsaw.h"
#include "game/school/InteractablePaperSort.h"
#include "game/school/JigsawBlock.h"
#include "game/school/SortingBrush.h"
#include "game/school/SortingPaper.h"
#include "game/school/UI_BrushSorting.h"
#include "game/school/UI_JigsawPuzzle.h"
#include "game/school/UI_PaperSorting.h"
#include "tests/game/school/SchoolTestSupport.h"

namespace game::test {
namespace {

/// The art room and the classroom's paper shelf as the level carries them, their panels served from
/// their templates, and the hub's hand-back entries in order.
class DragPuzzleDutiesTest : public SchoolTest {
public:
    // A panel is made from the template that bears its name, so a duty gets a real panel back when
    // it asks for one. Success3 is the one sound logged, into the same list as the hub's entries.
    DragPuzzleDutiesTest() {
        EventManager::UI::OpenPanel.Attach(this, [](UIPanels panel, CanvasType) -> eng::SceneObject* {
            return eng::Resources::Instantiate(NameOf(panel));
        });
        EventManager::Sounds::PlaySoundOneShotEnum.Attach(this, [this](SoundEffect s, float) {
            if (s == SoundEffect::Success3) order.seen.push_back("Success3");
        });
    }
    // The sound handler captures this and the event outlives the fixture, so the handler has to be
    // detached here.
    ~DragPuzzleDutiesTest() override { EventManager::Sounds::PlaySoundOneShotEnum.DetachOwner(this); }

    // Steps once between instantiating the template and looking up the duty. A failure is recorded
    // by EXPECT and gives back null instead of ending the test, so callers need an ASSERT_TRUE of
    // their own before they use the pointer.
    template <class T>
    T* Load(const char* templ) {
        eng::SceneObject* o = eng::Resources::Instantiate(templ);
        EXPECT_NE(o, nullptr) << templ;
        tw.Step();
        T* duty = o ? o->GetComponentInChildren<T>(true) : nullptr;
        EXPECT_NE(duty, nullptr) << templ;
        return duty;
    }

    /// Armed by a task whose first step names the duty, then walked into.
    void ArmAndStart(BaseInteractable& duty, float toPanel) {
        EventManager::Tasks::OnTaskActivated.Raise(MakeTask(TaskMiniGameType::None, duty.interactableType));
        duty.Interact(nullptr);
        // The caller says how long to wait. The tests pass 1.1 s and expect uiPanel to be set by
        // then.
        tw.StepSeconds(toPanel);
    }

    // Counts exact matches in the whole log. A result of 0 means "not yet", and a result of 1 also
    // rules out a second report.
    int Seen(const std::string& what) const { return static_cast<int>(std::ranges::count(order.seen, what)); }

    HubOrder order;
};

// Two drops finish three brushes, because a drop looks at every brush and locks those resting on
// their lines. The second drop ends the duty: the sound and the raycaster follow at once, the end
// report about 3 s later and the input about a second after that.
TEST_F(DragPuzzleDutiesTest, BrushSort_EachDropPlacesEveryBrushOnItsLineAndTheLastEndsTheDuty) {
    auto* duty = Load<InteractableBrushSort>("Level/ArtRoom");
    ASSERT_TRUE(duty && duty->brushes.size() == 3u);
    ArmAndStart(*duty, 1.1f);
    ASSERT_TRUE(duty->uiPanel);
    EXPECT_TRUE(duty->raycaster->enabled());
    EXPECT_EQ(Seen("ItemUse BrushSorting1_Start"), 1);
    SortingBrush* first = duty->brushes[0].Get();
    SortingBrush* second = duty->brushes[1].Get();
    SortingBrush* third = duty->brushes[2].Get();
    // The second is left on its line without being dropped there; the first one's drop places both.
    eng::Vector3 p = second->transform().position();
    // Only z changes, to within 0.01 of the line; x and height stay as loaded. Drop is never
    // called on this brush, so its lock below can only come from the first brush's drop.
    second->transform().SetPosition({p.x, p.y, second->targetPos->position().z + 0.01f});
    p = first->targetPos->position();
    // Being 0.4 off in x and 0.06 too high does not stop the placement, as z is exactly that of
    // the line.
    first->transform().SetPosition({p.x + 0.4f, p.y + 0.06f, p.z});
    first->Drop();
    EXPECT_TRUE(first->isLocked);
    EXPECT_TRUE(second->isLocked);
    tw.StepSeconds(0.3f);
    // Two of three brushes are locked, hence 2/3. The 0.3 s gives the bar time to get there.
    EXPECT_NEAR(duty->uiPanel->fillbar->fillAmount(), 2.f / 3.f, 1e-3f);
    EXPECT_EQ(Seen("Success3"), 0);

    p = third->targetPos->position();
    third->transform().SetPosition({p.x, p.y + 0.06f, p.z - 0.02f});
    third->Drop();
    EXPECT_EQ(Seen("Success3"), 1) << "the last placement finishes at once";
    EXPECT_FALSE(duty->raycaster->enabled());
    // Brackets the end report: it is absent 2.9 s after the last drop and present at 3.1 s.
    tw.StepSeconds(2.9f);
    EXPECT_EQ(Seen("ItemUse BrushSorting1_End"), 0);
    tw.StepSeconds(0.2f);
    EXPECT_EQ(Seen("ItemUse BrushSorting1_End"), 1);
    EXPECT_EQ(Seen("EnableInput"), 0) << "not before the field of view is back";
    // This is 4.2 s after the last drop. The input is back by then, the player's camera is on
    // again and the table's is off.
    tw.StepSeconds(1.1f);
    EXPECT_EQ(Seen("EnableInput"), 1);
    EXPECT_TRUE(camera->enabled());
    EXPECT_FALSE(duty->tableCam->enabled());
}

// The reset is tied to the arming event alone: the second time Interact is not called, and the
// brushes are still unlocked and back in place.
TEST_F(DragPuzzleDutiesTest, BrushSort_ArmingAgainPutsTheTableBackAsAuthored) {
    auto* duty = Load<InteractableBrushSort>("Level/ArtRoom");
    ASSERT_TRUE(duty);
    ArmAndStart(*duty, 1.1f);
    for (const auto& ref : duty->brushes) {
        SortingBrush* b = ref.Get();
        b->transform().SetPosition(b->targetPos->position() + eng::Vector3{0.f, 0.06f, 0.f});
        b->Drop();
    }
    tw.StepSeconds(5.f);
    EXPECT_EQ(Seen("ItemUse BrushSorting1_End"), 1);
    // The end came about 3 s after the last drop, so hiding is due at about 33 s. The 5 s above
    // plus these 30 s reach 35 s.
    tw.StepSeconds(30.f);
    EXPECT_FALSE(duty->game->activeSelf()) << "hidden 30 s after the end";
    EventManager::Tasks::OnTaskActivated.Raise(MakeTask(TaskMiniGameType::None, duty->interactableType));
    EXPECT_TRUE(duty->game->activeSelf());
    for (size_t i = 0; i < duty->brushes.size(); ++i) {
        SCOPED_TRACE(i);
        SortingBrush* b = duty->brushes[i].Get();
        EXPECT_FALSE(b->isLocked);
        // brushPositions and brushRotations run parallel to brushes, so index i must mean the same
        // brush in all three. Positions are compared in world space, rotations as local Euler
        // angles with a looser tolerance.
        EXPECT_LT(Gap(b->transform().position(), duty->brushPositions[i]), 1e-4f);
        EXPECT_LT(Gap(b->transform().localEulerAngles(), duty->brushRotations[i]), 1e-2f);
    }
}

// The finish is delayed here, unlike in the brush duty. Counted from the last drop, the sound
// falls between 1.4 and 1.6 s, the report between 4.4 and 4.6 s, and the input is back by 5.7 s.
TEST_F(DragPuzzleDutiesTest, Jigsaw_LastDropFinishesAfterTheSnapAndHandsBackThreeSecondsLater) {
    auto* duty = Load<InteractableJigsaw>("Level/ArtRoom");
    ASSERT_TRUE(duty && duty->blocks.size() == 4u);
    // Counts the swipe hints. The handler has to be attached before the start, because the hint is
    // raised within the first 1.1 s of the run.
    int hints = 0;
    EventManager::TutorialOnboarding::ShowPointerSwipe3D.Attach(
        this, [&](eng::Vector2, eng::Vector2, float) { ++hints; });
    ArmAndStart(*duty, 1.1f);
    ASSERT_TRUE(duty->uiPanel);
    EXPECT_EQ(hints, 1);
    EXPECT_EQ(Seen("ItemUse JigSawPuzzle1"), 0) << "no start report";
    for (size_t i = 0; i < duty->blocks.size(); ++i) {
        JigsawBlock* b = duty->blocks[i].Get();
        // Blocks are matched in local space, where 0.01 off in x and y and 0.05 off in z is still
        // within reach.
        b->transform().SetLocalPosition(b->targetPos->localPosition() + eng::Vector3{0.01f, -0.01f, 0.05f});
        b->Drop();
        EXPECT_TRUE(b->isLocked);
    }
    // The last drop itself sets finishing(), while the sound and the full bar are still to come.
    EXPECT_TRUE(duty->finishing());
    tw.StepSeconds(1.4f);
    EXPECT_EQ(Seen("Success3"), 0);
    EXPECT_LT(duty->uiPanel->fillbar->fillAmount(), 1.f) << "the full bar waits for the snap";
    tw.StepSeconds(0.2f);
    EXPECT_EQ(Seen("Success3"), 1);
    tw.StepSeconds(2.8f);
    EXPECT_EQ(Seen("ItemUse JigSawPuzzle1"), 0);
    tw.StepSeconds(0.2f);
    EXPECT_EQ(Seen("ItemUse JigSawPuzzle1"), 1);
    tw.StepSeconds(1.1f);
    EXPECT_EQ(Seen("EnableInput"), 1);
    // By now 35.7 s have passed since the last drop. The blocks are expected at their recorded
    // positions without the duty being armed again.
    tw.StepSeconds(30.f);
    EXPECT_FALSE(duty->game->activeSelf());
    for (size_t i = 0; i < duty->blocks.size(); ++i)
        EXPECT_LT(Gap(duty->blocks[i]->transform().position(), duty->blockPositions[i]), 1e-4f) << i;
}

// A block left within reach of its place counts without being dropped there; when that completes the
// count, every block is locked with the finish, so drops in the wait schedule no second one.
TEST_F(DragPuzzleDutiesTest, Jigsaw_FinishesOnceWhateverIsDroppedDuringTheWait) {
    auto* duty = Load<InteractableJigsaw>("Level/ArtRoom");
    ASSERT_TRUE(duty);
    ArmAndStart(*duty, 1.1f);
    JigsawBlock* left = duty->blocks.back().Get();
    // Lies 0.02 off in x and 0.03 off in z, and is not dropped until the finish is already under
    // way.
    left->transform().SetLocalPosition(left->targetPos->localPosition() + eng::Vector3{0.02f, 0.f, 0.03f});
    // Stops one short of the end, leaving out the block placed above. The drop of the last block
    // in this loop therefore completes the count.
    for (size_t i = 0; i + 1 < duty->blocks.size(); ++i) {
        JigsawBlock* b = duty->blocks[i].Get();
        b->transform().SetLocalPosition(b->targetPos->localPosition() + eng::Vector3{0.f, 0.f, 0.05f});
        b->Drop();
    }
    EXPECT_TRUE(duty->finishing());
    EXPECT_TRUE(left->isLocked);
    // Drops every block twice while the finish is pending. If a drop scheduled a finish of its
    // own, Success3 or the report would be counted twice below.
    for (int round = 0; round < 2; ++round)
        for (const auto& b : duty->blocks)
            b->Drop();
    // Long enough for the whole chain: about 1.5 s to the sound, 3 s more to the report and up to
    // about a second to the input.
    tw.StepSeconds(6.f);
    EXPECT_EQ(Seen("Success3"), 1);
    EXPECT_EQ(Seen("ItemUse JigSawPuzzle1"), 1);
    EXPECT_EQ(Seen("EnableInput"), 1);
}

// Unlike the other two duties, this one returns the input together with the end report, with no
// further wait for the view.
TEST_F(DragPuzzleDutiesTest, PaperSort_AcceptsTheSheetsInOrderAndReportsTheEndThreeSecondsAfterTheLast) {
    auto* duty = Load<InteractablePaperSort>("Level/PaperSortShelf");
    ASSERT_TRUE(duty && duty->papers.size() == 4u);
    ArmAndStart(*duty, 1.1f);
    ASSERT_TRUE(duty->uiPanel);
    EXPECT_EQ(Seen("ItemUse PaperSorting1_Start"), 1);
    EXPECT_TRUE(duty->shelfCamera->enabled());
    // Re-sorts the sheets by targetIndex, since papers need not be in stacking order. The four
    // indices must be 0 to 3, each used once: a larger one would write out of range and a repeated
    // one would leave a null entry.
    std::vector<SortingPaper*> byHeight(4);
    for (const auto& ref : duty->papers)
        byHeight[ref->targetIndex] = ref.Get();
    const eng::Vector3 spot = duty->targetPos->position();
    // Out of turn: the sheet for height 1 dropped on the spot's desk lands at height 0 and is refused.
    byHeight[1]->transform().SetPosition(spot + eng::Vector3{0.f, 0.06f, 0.f});
    byHeight[1]->Drop();
    EXPECT_FALSE(byHeight[1]->isSorted());
    // Takes the refused sheet off the spot before the sheets are dropped in turn. It is accepted
    // later, as k = 1, so a refusal does not bar a sheet for good.
    byHeight[1]->transform().SetPosition(duty->paperPositions[0] + eng::Vector3{0.f, 0.3f, 0.f});
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        SortingPaper* s = byHeight[k];
        // Anywhere along the shelf's depth, within reach across it.
        s->transform().SetPosition(spot + eng::Vector3{0.02f, 0.06f, 0.04f * (k % 2 ? 1.f : -1.f)});
        s->Drop();
        EXPECT_TRUE(s->isSorted());
        EXPECT_EQ(s->currentIndex, k);
        tw.StepSeconds(0.3f);
        EXPECT_NEAR(duty->uiPanel->fillbar->fillAmount(), (k + 1) / 4.f, 1e-3f);
        EXPECT_NEAR(s->transform().position().z, spot.z, 1e-3f) << "slid to the spot's depth";
        // The star stays at scale 0 for the first three sheets and reaches 1 with the fourth.
        EXPECT_NEAR(duty->uiPanel->star->localScale().x, k == 3 ? 1.f : 0.f, 1e-3f);
    }
    // The loop ended 0.3 s after the last drop, so this makes 2.9 s and the next step 3.1 s. The
    // 27 s further down make 30.1 s, just past the moment the sheets are put away.
    tw.StepSeconds(2.6f);
    EXPECT_EQ(Seen("ItemUse PaperSorting1_End"), 0);
    tw.StepSeconds(0.2f);
    EXPECT_EQ(Seen("ItemUse PaperSorting1_End"), 1);
    EXPECT_EQ(Seen("EnableInput"), 1) << "cut straight back";
    EXPECT_TRUE(camera->enabled());
    tw.StepSeconds(27.f);
    EXPECT_FALSE(byHeight[0]->gameObject().activeSelf()) << "put away 30 s after the last acceptance";
    EXPECT_FALSE(duty->sortArea->activeSelf());
    // Armed again: the sheets come back unlocked at their places.
    EventManager::Tasks::OnTaskActivated.Raise(MakeTask(TaskMiniGameType::None, duty->interactableType));
    for (size_t i = 0; i < duty->papers.size(); ++i) {
        EXPECT_FALSE(duty->papers[i]->isSorted()) << i;
        EXPECT_LT(Gap(duty->papers[i]->transform().position(), duty->paperPositions[i]), 1e-4f) << i;
    }
    // The next sheet in turn is the one whose height equals sortedCount. Were the old 4 kept, the
    // sheet for height 0 would be refused in the new run.
    EXPECT_EQ(duty->sortedCount, 0);
}

// The sorter's own rule: within 0.03 across the shelf (x) and the sheet's height the next in turn.
TEST_F(DragPuzzleDutiesTest, PaperSort_CanPlaceComparesOnlyTheOffsetAcrossAndTheTurn) {
    // CanPlace does more than answer: when it accepts a sheet it also raises sortedCount. Each
    // case therefore sets position, index and count afresh. The duty is neither armed nor started
    // here, as the rule does not depend on it.
    auto* duty = Load<InteractablePaperSort>("Level/PaperSortShelf");
    ASSERT_TRUE(duty);
    SortingPaper* s = duty->papers[0].Get();
    const eng::Vector3 spot = duty->targetPos->position();
    struct Case {
        const char* what;
        eng::Vector3 offset;
        int index, sorted;
        bool accepted;
    } cases[] = {
        {"on the spot, first in turn", {0.f, 0.f, 0.f}, 0, 0, true},
        {"just inside across, far in depth and height", {0.0299f, 0.3f, 0.2f}, 0, 0, true},
        {"on the boundary across", {0.03f, 0.f, 0.f}, 0, 0, false},
        {"out of turn", {0.f, 0.f, 0.f}, 1, 0, false},
        {"the next in turn", {-0.01f, 0.f, 0.f}, 2, 2, true},
    };
    // Two rows traced: "the next in turn" has index 2 against 2 sorted and is 0.01 off in x, so it
    // is accepted and the count becomes 3. "Out of turn" has index 1 against 0 sorted, so it is
    // refused and the count stays 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        s->transform().SetPosition({spot.x + c.offset.x, spot.y + c.offset.y, spot.z + c.offset.z});
        s->currentIndex = c.index;
        duty->sortedCount = c.sorted;
        EXPECT_EQ(duty->CanPlace(s), c.accepted);
        EXPECT_EQ(duty->sortedCount, c.sorted + (c.accepted ? 1 : 0));
        // Gives an accepted sheet time to slide before its height is checked.
        tw.StepSeconds(0.3f);
        if (c.accepted) {
            EXPECT_NEAR(s->transform().position().y, spot.y + c.offset.y, 1e-4f) << "keeps its height";
        }
    }
}

// What every drag-puzzle duty shares around its frame: an activation for another target leaves it
// dormant, and a run started again before the last run's clean-up keeps its pieces in view.
TEST_F(DragPuzzleDutiesTest, EveryDuty_ArmsOnlyForItsTaskAndALaterRunOutlivesTheLastOnesCleanUp) {
    // The duties keep their pieces in different members, so each row reaches them through
    // callbacks that take a BaseInteractable. The static_casts are valid because find in the same
    // row returned exactly that type; a new row must keep its callbacks matched in this way.
    struct Case {
        const char* what;
        const char* templ;
        std::function<BaseInteractable*(eng::SceneObject&)> find;
        std::function<void(BaseInteractable&)> solve;
        std::function<eng::SceneObject*(BaseInteractable&)> shown;
        std::function<eng::Collider*(BaseInteractable&)> trigger;
    } cases[] = {
        {"brushes", "Level/ArtRoom",
         [](eng::SceneObject& o) { return o.GetComponentInChildren<InteractableBrushSort>(true); },
         [](BaseInteractable& d) {
             for (const auto& b : static_cast<InteractableBrushSort&>(d).brushes) {
                 b->transform().SetPosition(b->targetPos->position() + eng::Vector3{0.f, 0.06f, 0.f});
                 b->Drop();
             }
         },
         [](BaseInteractable& d) { return static_cast<InteractableBrushSort&>(d).game.Get(); },
         [](BaseInteractable& d) { return static_cast<InteractableBrushSort&>(d).trigger.Get(); }},
        {"jigsaw", "Level/ArtRoom",
         [](eng::SceneObject& o) { return o.GetComponentInChildren<InteractableJigsaw>(true); },
         [](BaseInteractable& d) {
             for (const auto& b : static_cast<InteractableJigsaw&>(d).blocks) {
                 b->transform().SetLocalPosition(b->targetPos->localPosition() +
                                                 eng::Vector3{0.f, 0.f, 0.05f});
                 b->Drop();
             }
         },
         [](BaseInteractable& d) { return static_cast<InteractableJigsaw&>(d).game.Get(); },
         [](BaseInteractable& d) { return static_cast<InteractableJigsaw&>(d).trigger.Get(); }},
        {"paper stack", "Level/PaperSortShelf",
         [](eng::SceneObject& o) { return o.GetComponentInChildren<InteractablePaperSort>(true); },
         [](BaseInteractable& d) {
             auto& sort = static_cast<InteractablePaperSort&>(d);
             // Searches for the sheet of height 0, then 1 and so on, because a sheet dropped out
             // of turn is refused. This works whatever order papers is in.
             for (int k = 0; k < static_cast<int>(sort.papers.size()); ++k)
                 for (const auto& s : sort.papers)
                     if (s->targetIndex == k) {
                         s->transform().SetPosition(sort.targetPos->position() +
                                                    eng::Vector3{0.f, 0.06f, 0.f});
                         s->Drop();
                     }
         },
         [](BaseInteractable& d) { return &static_cast<InteractablePaperSort&>(d).papers[0]->gameObject(); },
         [](BaseInteractable& d) { return static_cast<InteractablePaperSort&>(d).trigger.Get(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::SceneObject* root = eng::Resources::Instantiate(c.templ);
        ASSERT_TRUE(root);
        tw.Step();
        BaseInteractable* duty = c.find(*root);
        ASSERT_TRUE(duty);
        // Names a target that belongs to none of the three duties, so the trigger must stay off
        // until ArmAndStart raises the right one.
        EventManager::Tasks::OnTaskActivated.Raise(
            MakeTask(TaskMiniGameType::None, InteractionTarget::QNA_Start));
        ASSERT_TRUE(c.trigger(*duty));
        EXPECT_FALSE(c.trigger(*duty)->enabled()) << "dormant for another task";
        ArmAndStart(*duty, 1.1f);
        c.solve(*duty);
        // The second run begins 10 s after the solve, when the first has handed back but not yet
        // cleaned up. Its 1.1 s and the 25 s after it lead to 36.1 s, later than the times at
        // which the tests above find the pieces hidden. Pieces still active then show that the
        // first run's clean-up did not touch the second.
        tw.StepSeconds(10.f);
        ArmAndStart(*duty, 1.1f);
        tw.StepSeconds(25.f);
        eng::SceneObject* set = c.shown(*duty);
        ASSERT_TRUE(set);
        EXPECT_TRUE(set->activeSelf()) << "the second run's pieces stay";
        // Two rows load the same template. A copy left over from one row would hear the arming
        // event of the next as well.
        world().Destroy(root);
        order.seen.clear();
        tw.Step();
    }
}

}  // namespace
}  // namespace game::test
