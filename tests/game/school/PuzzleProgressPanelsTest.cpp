/*
 * Drives the school puzzles' progress panels in a live test world and checks when each one fills
 * its bar, pops its star, plays the burst and drops its hint. The fixture builds a panel with all
 * its parts wired, and each test walks a table of cases: build a panel, feed it reports or a drag
 * event, step simulated time, compare, then destroy it. All cases of a test share one world and
 * one clock, so a panel has to be gone before the next case starts. The expected values depend on
 * the stepped times, which are counted from the last report.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "game/school/InteractableBrushSort.h"
#include "game/school/InteractableJigsaw.h"
#include "game/school/InteractablePaperSort.h"
#include "game/school/UI_BrushSorting.h"
#include "game/school/UI_JigsawPuzzle.h"
#include "game/school/UI_PaperSorting.h"
#include "tests/game/school/SchoolTestSupport.h"

namespace game::test {
namespace {

/// The rule a shredder-like member uses: the first report of 1 or more pops the star, once.
class OncePanel : public UI_PuzzleProgress {
public:
    OncePanel() : UI_PuzzleProgress(StarRule::FirstReachOnce) {}
};

class PuzzleProgressPanelsTest : public SchoolTest {
public:
    /// A panel of type T with its bar, its star (scale 0) and the star's burst.
    template <class T>
    T* Make(const char* name) {
        // The object stays inactive until bar, star and burst are assigned, so the panel first
        // becomes active with all of its references in place.
        eng::SceneObject* o = world().CreateObject(name, nullptr);
        o->SetActive(false);
        T* p = o->AddComponent<T>();
        eng::SceneObject* bar = world().CreateObject("Bar", &o->transform());
        p->fillbar = bar->AddComponent<eng::Image>();
        eng::SceneObject* star = world().CreateObject("Star", &o->transform());
        star->transform().SetLocalScale(eng::Vector3{0.f});
        p->star = &star->transform();
        eng::SceneObject* burst = world().CreateObject("Burst", &star->transform());
        auto* ps = burst->AddComponent<eng::ParticleSystem>();
        // The burst must start only when the panel plays it, and must end by itself. With no loop,
        // 0.5 s of emission and 0.5 s of particle life, it is over about 1 s after its start,
        // which makes isPlaying() a usable sign of a recent pop.
        ps->playOnAwake = false;
        ps->loop = false;
        ps->duration = 0.5f;
        ps->startLifetime = 0.5f;
        p->stars = ps;
        o->SetActive(true);
        tw.Step();
        return p;
    }
    // Adds the hint to a panel that is already active, as its child, and returns the hint rather
    // than the panel. The caller gets back to the panel through the hint's parent.
    template <class T>
    eng::SceneObject* AddHint(T* p) {
        eng::SceneObject* h = world().CreateObject("Tutorial", &p->transform());
        p->tutorial = h->AddComponent<eng::Animator>();
        return h;
    }
};

// Star and burst per member and report sequence; the jigsaw's full bar comes 1.5 s after its report.
TEST_F(PuzzleProgressPanelsTest, UpdateProgress_PopsTheStarByEachMembersRule) {
    struct Case {
        const char* what;
        std::function<UI_PuzzleProgress*()> make;
        std::vector<float> reports;
        // Seconds from the last report to the checks, including the 0.3 s step that follows every
        // report. The jigsaw's 1.4 ends just short of its 1.5 s wait, so the bar still shows the
        // earlier 0.5; 2.1 leaves 0.6 s for the fill and the star.
        float waitAfter;
        float fill;
        bool star;
    } cases[] = {
        {"brushes at 0.999",
         [&] { return Make<UI_BrushSorting>("UI_BrushSorting"); },
         {0.999f},
         0.6f,
         0.999f,
         false},
        {"brushes at 1", [&] { return Make<UI_BrushSorting>("UI_BrushSorting"); }, {1.f}, 0.6f, 1.f, true},
        {"paper stack by quarters",
         [&] { return Make<UI_PaperSorting>("UI_PaperSorting"); },
         {0.25f, 0.5f, 0.75f},
         0.6f,
         0.75f,
         false},
        {"paper stack full",
         [&] { return Make<UI_PaperSorting>("UI_PaperSorting"); },
         {0.75f, 1.f},
         0.6f,
         1.f,
         true},
        {"jigsaw 1, before its wait is over",
         [&] { return Make<UI_JigsawPuzzle>("UI_JigsawPuzzle"); },
         {0.5f, 1.f},
         1.4f,
         0.5f,
         false},
        {"jigsaw 1, after the wait and the fill",
         [&] { return Make<UI_JigsawPuzzle>("UI_JigsawPuzzle"); },
         {0.5f, 1.f},
         2.1f,
         1.f,
         true},
        {"jigsaw at 0.999",
         [&] { return Make<UI_JigsawPuzzle>("UI_JigsawPuzzle"); },
         {0.999f},
         2.1f,
         0.999f,
         false},
        {"once-rule at 0.999", [&] { return Make<OncePanel>("Once"); }, {0.999f}, 0.6f, 0.999f, false},
        {"once-rule past 1", [&] { return Make<OncePanel>("Once"); }, {1.2f}, 0.6f, 1.f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UI_PuzzleProgress* p = c.make();
        for (float r : c.reports) {
            p->UpdateProgress(r);
            tw.StepSeconds(0.3f);
        }
        // The loop above has already stepped 0.3 s after the last report, so only the rest is
        // left: 0.6 gives another 0.3 s, 2.1 another 1.8 s.
        tw.StepSeconds(c.waitAfter - 0.3f);
        // The fill is capped before comparing, so the 1.2 report meets its expected 1 whether or
        // not the bar itself holds more than 1.
        EXPECT_NEAR(std::min(p->fillbar->fillAmount(), 1.f), c.fill, 1e-3f);
        EXPECT_NEAR(p->star->localScale().x, c.star ? 1.f : 0.f, 1e-3f);
        // This has to be read while a popped burst is still running. A much longer waitAfter would
        // let it end and make the cases that expect a star fail.
        EXPECT_EQ(p->stars->isPlaying(), c.star);
        world().Destroy(&p->gameObject());
        tw.Step();
    }
}

// A second full report bursts the star again in the exactly-1 members, never again in the once-rule.
TEST_F(PuzzleProgressPanelsTest, UpdateProgress_RepeatedFullReportBurstsAgainOnlyWithTheExactRule) {
    struct Case {
        const char* what;
        std::function<UI_PuzzleProgress*()> make;
        bool again;
    } cases[] = {{"brushes", [&] { return Make<UI_BrushSorting>("UI_BrushSorting"); }, true},
                 {"once-rule", [&] { return Make<OncePanel>("Once"); }, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UI_PuzzleProgress* p = c.make();
        p->UpdateProgress(1.f);
        // Three seconds outlast the roughly 1 s burst. The assertion below matters because a first
        // burst still playing would look the same as a second one.
        tw.StepSeconds(3.f);
        ASSERT_FALSE(p->stars->isPlaying()) << "the first burst is over";
        p->UpdateProgress(1.f);
        tw.StepSeconds(0.3f);
        EXPECT_EQ(p->stars->isPlaying(), c.again);
        world().Destroy(&p->gameObject());
        tw.Step();
    }
}

// The brush and paper hints go at the first drag, before any progress, and stay gone; the jigsaw asks the
// tutorial hand away once.
TEST_F(PuzzleProgressPanelsTest, Hint_GoesAtTheFirstDragOnly) {
    int pointerHidden = 0;
    EventManager::TutorialOnboarding::HidePointer.Attach(this, [&] { ++pointerHidden; });
    struct Case {
        const char* what;
        std::function<eng::SceneObject*()> make;
        std::function<void()> drag;
        // Selects both expectations. When true, the hint object stays active and HidePointer is
        // raised once; when false, the hint is switched off and HidePointer is not raised.
        bool raisesHidePointer;
    } cases[] = {
        {"brushes", [&] { return AddHint(Make<UI_BrushSorting>("UI_BrushSorting")); },
         [] { InteractableBrushSort::OnBrushDrag.Raise(); }, false},
        {"paper stack", [&] { return AddHint(Make<UI_PaperSorting>("UI_PaperSorting")); },
         [] { InteractablePaperSort::OnPaperDrag.Raise(); }, false},
        {"jigsaw", [&] { return AddHint(Make<UI_JigsawPuzzle>("UI_JigsawPuzzle")); },
         [] { InteractableJigsaw::OnBlockDrag.Raise(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The counter is shared by all cases through the one handler attached above, so each case
        // starts it from zero.
        pointerHidden = 0;
        eng::SceneObject* hint = c.make();
        tw.Step();
        // The drag is raised directly on the interactable's static event, so no brush, paper or
        // jigsaw piece has to exist.
        c.drag();
        EXPECT_EQ(hint->activeSelf(), c.raisesHidePointer) << "the jigsaw's own hint is not the hand";
        EXPECT_EQ(pointerHidden, c.raisesHidePointer ? 1 : 0);
        // Switching the hint back on by hand makes a second reaction visible: a panel that still
        // answered drags would hide it again. The jigsaw's hint was active anyway, so there the
        // unchanged count of 1 is the real evidence.
        hint->SetActive(true);
        c.drag();
        EXPECT_TRUE(hint->activeSelf()) << "only the first drag counts";
        EXPECT_EQ(pointerHidden, c.raisesHidePointer ? 1 : 0);
        // Destroys the whole panel, not just the hint, so that it is not left in the world when
        // the next case raises its drag.
        world().Destroy(hint->transform().parent() ? &hint->transform().parent()->gameObject() : hint);
        tw.Step();
    }
}

}  // namespace
}  // namespace game::test
