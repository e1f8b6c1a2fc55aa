/*
 * Checks where the tutorial pointer appears and how it moves, by raising the show and hide events
 * and reading its transform. Viewport points run from 0 to 1 with y going up, while anchored
 * positions are measured from the canvas's top-left corner with y negative downwards. The fixture
 * changes the process-wide screen size, and one test stops the time scale, so the destructor puts
 * both back for the tests that follow.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/progression/TutorialPointer.h"
#include "tests/game/progression/OnboardingTestSupport.h"

namespace game::test {
namespace {

using T = EventManager::TutorialOnboarding;

class TutorialPointerTest : public OnboardingTest {
public:
    TutorialPointerTest() {
        // The old size has to be read before the new one is set, or the destructor would have
        // nothing to restore.
        oldWidth = eng::Screen::width();
        oldHeight = eng::Screen::height();
        eng::Screen::SetResolution(3840, 2160);
        eng::SceneObject* parent = tw.world().CreateObject("Canvas");
        parent->AddComponent<eng::RectTransform>();
        eng::SceneObject* obj = tw.world().CreateObject("Pointer");
        rt = obj->AddComponent<eng::RectTransform>();
        image = obj->AddComponent<eng::Image>();
        // The image starts disabled so that finding it enabled later proves a show event turned it
        // on.
        image->SetEnabled(false);
        obj->transform().SetParent(&parent->transform(), false);
        // The sibling joins the canvas after the pointer and so would draw above it. The
        // last-child check therefore passes only if showing the pointer moves it to the end.
        sibling = tw.world().CreateObject("Button");
        sibling->AddComponent<eng::RectTransform>();
        sibling->transform().SetParent(&parent->transform(), false);
        // The component comes last, when its object already has a rect, an image and a parent.
        obj->AddComponent<TutorialPointer>();
    }
    ~TutorialPointerTest() override {
        eng::Screen::SetResolution(oldWidth, oldHeight);
        eng::Time::SetTimeScale(1.f);
    }

    int oldWidth = 0, oldHeight = 0;
    eng::RectTransform* rt = nullptr;
    eng::Image* image = nullptr;
    eng::SceneObject* sibling = nullptr;
};

TEST_F(TutorialPointerTest, Viewport_PointsMapOntoTheEffectiveCanvasFromItsTopLeft) {
    struct Case {
        eng::Vector2 point, anchored;
    } cases[] = {{{0.5f, 0.5f}, {960.f, -540.f}},
                 {{0.f, 1.f}, {0.f, 0.f}},
                 {{1.f, 0.f}, {1920.f, -1080.f}},
                 {{0.85f, 0.2f}, {1632.f, -864.f}}};
    for (const Case& c : cases) {
        // For the last case, x is 0.85 * 1920 = 1632 and y is (0.2 - 1) * 1080 = -864. The
        // tolerance below absorbs float rounding of fractions such as 0.2.
        const eng::Vector2 got = TutorialPointer::AnchoredFromViewport(c.point, {1920.f, 1080.f});
        EXPECT_NEAR(got.x, c.anchored.x, 1e-3f) << c.point.x << "," << c.point.y;
        EXPECT_NEAR(got.y, c.anchored.y, 1e-3f) << c.point.x << "," << c.point.y;
    }
    // A 3840 x 2160 screen is the same 1920 x 1080 canvas, scaled.
    T::ShowPointer3D.Raise({0.5f, 0.5f});
    EXPECT_EQ(rt->anchoredPosition(), (eng::Vector2{960.f, -540.f}));
    EXPECT_TRUE(image->enabled());
    EXPECT_EQ(rt->parent()->GetChild(rt->parent()->childCount() - 1), rt) << "drawn above its siblings";
}

TEST_F(TutorialPointerTest, PulseAndSwipe_RunWhileTheGameIsPausedAndEachShowReplacesTheLast) {
    // Scaled time stands still from here on, so the pulse and the swipe can advance only on
    // unscaled time.
    eng::Time::SetTimeScale(0.f);
    T::ShowPointer3D.Raise({0.5f, 0.5f});
    tw.StepSeconds(0.25f);
    const float pulsing = rt->localScale().x;
    EXPECT_GT(pulsing, 0.7f);
    EXPECT_LT(pulsing, 1.f);

    // The swipe runs along the top edge from x = 0 to x = 1920 in one second. The bounds halfway
    // are wide, 480 to 1900, so they hold for an eased movement as well as a linear one.
    T::ShowPointerSwipe3D.Raise({0.f, 1.f}, {1.f, 1.f}, 1.f);
    tw.StepSeconds(0.5f);
    EXPECT_GT(rt->anchoredPosition().x, 480.f) << "on its way at time scale 0";
    EXPECT_LT(rt->anchoredPosition().x, 1900.f);
    const float scaleDuringSwipe = rt->localScale().x;
    tw.StepSeconds(0.3f);
    EXPECT_EQ(rt->localScale().x, scaleDuringSwipe) << "the pulse stopped with the new show";
    // This brings the swipe to 0.5 + 0.3 + 0.3 = 1.1 s, just past its one-second length, so the
    // pointer must be near its start again.
    tw.StepSeconds(0.3f);
    EXPECT_LT(rt->anchoredPosition().x, 400.f) << "the swipe starts again from its start";

    T::HidePointer.Raise();
    const eng::Vector2 hiddenAt = rt->anchoredPosition();
    tw.StepSeconds(0.5f);
    EXPECT_FALSE(image->enabled());
    EXPECT_EQ(rt->anchoredPosition(), hiddenAt) << "hiding stops the swipe";

    // No frame is stepped before the check, so the start position must be applied by the event
    // itself and not by the first update.
    T::ShowPointerSwipe3D.Raise({0.5f, 0.5f}, {1.f, 0.5f}, 1.f);
    EXPECT_EQ(rt->anchoredPosition(), (eng::Vector2{960.f, -540.f}))
        << "a new swipe starts from its own start";
}

TEST_F(TutorialPointerTest, ShowPointer_SitsOnTheTargetAndPulses) {
    // This event takes a transform rather than a viewport point, so the check compares world
    // positions, with no canvas mapping involved.
    sibling->transform().SetPosition({12.f, 34.f, 0.f});
    T::ShowPointer.Raise(&sibling->transform());
    EXPECT_EQ(rt->position(), (eng::Vector3{12.f, 34.f, 0.f}));
    tw.StepSeconds(0.25f);
    EXPECT_GT(rt->localScale().x, 0.7f);
    EXPECT_LT(rt->localScale().x, 1.f);
}

}  // namespace
}  // namespace game::test
