/*
 * Builds an on-screen stick from bare UI objects and feeds it hand-made pointer events, then
 * checks its axes, the places of ring and knob, and the input it passes on to MovementController.
 * Make puts together the canvas, touch area, ring and knob, and steps one frame before handing the
 * stick over; tests then call OnPointerDown, OnDrag and OnPointerUp directly. Positions are in
 * screen units, and the ring's radius of 150 turns an offset into an axis value.
 */
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/EventManager.h"
#include "game/player/Joystick.h"
#include "tests/game/player/PlayerTestSupport.h"

namespace game::test {
namespace {

using eng::Vector2;

// The three pointers below refer to parts of the stick built last. They dangle once a test
// destroys that stick, until the next Make sets them again.
class JoystickTest : public PlayerTest {
public:
    eng::RectTransform& Rect(const char* name, eng::Transform* parent, Vector2 pos, Vector2 size,
                             Vector2 pivot) {
        eng::SceneObject& o = *tw.world().CreateObject(name, parent);
        eng::RectTransform& r = eng::RectTransform::Ensure(o);
        r.Set({0.f, 0.f}, {0.f, 0.f}, pos, size, pivot);
        return r;
    }

    /// A stick on the left half of a 1080 x 1920 screen, its ring of radius 150 at (270, 380).
    Joystick& Make(JoystickMode mode, bool inCanvas = true) {
        // Without a canvas the root gets no parent, which is the setup that makes the stick log
        // its error.
        eng::Transform* parent = nullptr;
        if (inCanvas) {
            eng::SceneObject& canvas = *tw.world().CreateObject("Canvas");
            eng::RectTransform::Ensure(canvas);
            canvas.AddComponent<eng::Canvas>();
            parent = &canvas.transform();
        }
        eng::RectTransform& root = Rect("Joystick", parent, {0.f, 0.f}, {540.f, 1920.f}, {0.f, 0.f});
        eng::RectTransform& area = Rect("TouchArea", &root, {0.f, 0.f}, {540.f, 1920.f}, {0.f, 0.f});
        area.gameObject().AddComponent<eng::Image>();
        ring = &Rect("Ring", &root, {270.f, 380.f}, {300.f, 300.f}, {0.5f, 0.5f});
        ring->gameObject().AddComponent<eng::Image>();
        // The pivot is put in the corner on purpose: the modes test expects the stick itself to
        // move it to (0.5, 0.5).
        knob = &Rect("Knob", ring, {0.f, 0.f}, {120.f, 120.f}, {0.f, 0.f});
        Joystick& j = *root.gameObject().AddComponent<Joystick>();
        // Mode and references are assigned before the Step at the end, so the stick's first frame
        // already sees them.
        j.m_JoystickMode = mode;
        j.m_HandleBaseRectTransform = eng::Ref<eng::RectTransform>(ring);
        j.m_HandleRectTransform = eng::Ref<eng::RectTransform>(knob);
        j.m_JoystickTouchArea = eng::Ref<eng::RectTransform>(&area);
        areaImage = area.gameObject().GetComponent<eng::Image>();
        tw.Step();
        return j;
    }

    static eng::PointerEventData At(Vector2 p) {
        eng::PointerEventData e;
        e.pointerId = 0;
        e.position = p;
        return e;
    }

    eng::RectTransform* ring = nullptr;
    eng::RectTransform* knob = nullptr;
    eng::Image* areaImage = nullptr;
};

// Traces one gesture, press at (300, 400), drag, drag beyond the rim and release, through the four
// modes. Fixed measures from the ring's centre at (270, 380): the near drag gives (105, 20) / 150
// = (0.7, 0.133), and the far one, (230, 20), is cut to length 1, giving (0.996, 0.087). The other
// modes measure from the press, so the near drag gives 75 / 150 = 0.5 and no vertical part.
TEST_F(JoystickTest, Modes_PlaceRingAndKnobAsTheirTableSays) {
    struct Case {
        JoystickMode mode;
        bool ringShownBeforePress, areaImageOn;
        Vector2 axesNear, axesFar;  // after dragging to (375, 400) and then to (500, 400)
        // Float leaves the ring at the press. Dynamic pulls it after the finger so that the finger
        // stays on the rim: 500 - 150 = 350.
        Vector2 ringAfterFar;
    };
    const Case cases[] = {
        {JoystickMode::Fixed, true, false, {0.7f, 0.133f}, {0.996f, 0.087f}, {270.f, 380.f}},
        {JoystickMode::FixedFloating, true, true, {0.5f, 0.f}, {1.f, 0.f}, {270.f, 380.f}},
        {JoystickMode::Float, false, true, {0.5f, 0.f}, {1.f, 0.f}, {300.f, 400.f}},
        {JoystickMode::Dynamic, false, true, {0.5f, 0.f}, {1.f, 0.f}, {350.f, 400.f}},
    };
    for (const Case& c : cases) {
        std::string name = ToString(c.mode);
        Joystick& j = Make(c.mode);
        EXPECT_EQ(ring->gameObject().activeSelf(), c.ringShownBeforePress) << name;
        EXPECT_EQ(areaImage->enabled(), c.areaImageOn) << name;
        EXPECT_EQ(knob->pivot(), (Vector2{0.5f, 0.5f})) << name;

        auto press = At({300.f, 400.f});
        j.OnPointerDown(press);
        EXPECT_TRUE(ring->gameObject().activeSelf()) << name;
        auto near = At({375.f, 400.f});
        j.OnDrag(near);
        EXPECT_FLOAT_EQ(j.Horizontal(), c.axesNear.x) << name;
        EXPECT_FLOAT_EQ(j.Vertical(), c.axesNear.y) << name;
        auto far = At({500.f, 400.f});
        j.OnDrag(far);
        EXPECT_NEAR(j.Horizontal(), c.axesFar.x, 1e-3f) << name;
        EXPECT_NEAR(j.Vertical(), c.axesFar.y, 1e-3f) << name;
        // The far drag lies beyond the radius in every mode, so the knob must stop at 150 while
        // the finger goes on.
        EXPECT_NEAR(glm::length(knob->anchoredPosition()), 150.f, 0.01f) << name << ": knob rides the rim";
        EXPECT_EQ(ring->anchoredPosition(), c.ringAfterFar) << name;

        // Release must undo everything the press did: axes and knob return to zero, the ring goes
        // back to its first place, and it is hidden again in the modes that hid it.
        j.OnPointerUp(far);
        EXPECT_EQ(j.Horizontal(), 0.f) << name;
        EXPECT_EQ(j.Vertical(), 0.f) << name;
        EXPECT_EQ(knob->anchoredPosition(), (Vector2{0.f, 0.f})) << name;
        EXPECT_EQ(ring->gameObject().activeSelf(), c.ringShownBeforePress) << name;
        EXPECT_EQ(ring->anchoredPosition(), (Vector2{270.f, 380.f})) << name;
        // Destroying the root, which is the canvas, takes the whole stick along, so the next row
        // starts with no old one in the world.
        tw.world().DestroyImmediate(&j.gameObject().transform().root().gameObject());
    }
}

TEST_F(JoystickTest, Axes_AreRoundedToThreeDecimals) {
    Joystick& j = Make(JoystickMode::Fixed);
    // The offset is 141.4 long and so inside the rim; nothing is clamped, and 100 / 150 = 0.6667
    // shows the rounding alone.
    auto e = At({370.f, 280.f});  // (100, -100) from the ring: two thirds of the radius
    j.OnPointerDown(e);
    EXPECT_FLOAT_EQ(j.Horizontal(), 0.667f);
    EXPECT_FLOAT_EQ(j.Vertical(), -0.667f);
}

// The touch area ends at x = 540, so dragging to 700 leaves it. Float lets go there and stays at
// zero even when the finger returns; Fixed keeps following the finger outside, and back at 350 it
// reads 80 / 150.
TEST_F(JoystickTest, SlidingOutOfTheTouchArea_ReleasesUntilTheNextPress) {
    struct Case {
        JoystickMode mode;
        bool releasedOutside;
    };
    for (Case c : {Case{JoystickMode::Float, true}, Case{JoystickMode::Fixed, false}}) {
        std::string name = ToString(c.mode);
        Joystick& j = Make(c.mode);
        auto press = At({300.f, 400.f});
        j.OnPointerDown(press);
        auto outside = At({700.f, 400.f});
        j.OnDrag(outside);
        EXPECT_EQ(j.Horizontal() == 0.f, c.releasedOutside) << name;
        auto back = At({350.f, 400.f});
        j.OnDrag(back);
        EXPECT_EQ(j.Horizontal() == 0.f, c.releasedOutside) << name << ": coming back does not count";
        if (c.mode == JoystickMode::Float) {
            EXPECT_FALSE(ring->gameObject().activeSelf());
        }
        j.OnPointerDown(back);
        EXPECT_NE(j.Vertical(), 1.f) << name;
        EXPECT_TRUE(j.pointerIsInJoystickArea()) << name << ": a new press counts again";
        tw.world().DestroyImmediate(&j.gameObject().transform().root().gameObject());
    }
}

// An unknown number such as 7 leaves the mode as it was, while 2 selects Float. The new mode shows
// in the scene only after OnChangeSettings, which then hides the ring.
TEST_F(JoystickTest, SetMode_StoresOnlyKnownModesAndWaitsForChangeSettings) {
    Joystick& j = Make(JoystickMode::Fixed);
    j.SetMode(7);
    EXPECT_EQ(j.m_JoystickMode, JoystickMode::Fixed);
    j.SetMode(2);
    EXPECT_EQ(j.m_JoystickMode, JoystickMode::Float);
    EXPECT_TRUE(ring->gameObject().activeSelf()) << "SetMode alone does not re-place the ring";
    j.OnChangeSettings();
    EXPECT_FALSE(ring->gameObject().activeSelf());
}

TEST_F(JoystickTest, OutsideACanvas_LogsTheError) {
    Make(JoystickMode::Fixed, false);
    EXPECT_TRUE(tw.log().Saw("Joystick is not in the canvas!"));
}

TEST_F(JoystickTest, MovementInput_TakesEachAxisFromTheStickUnlessItIsZero) {
    Ground();
    Joystick& j = Make(JoystickMode::Fixed);
    MovementController& m = Body();
    m.m_Joystick = eng::Ref<Joystick>(&j);
    m.External_Input_Movement = {1.f, 1.f};  // keyboard D and W
    // The offset of (0, 75) gives a vertical axis of 75 / 150 = 0.5. It replaces the keyboard's 1,
    // so z settles at 2.5, while the zero x leaves the keyboard's 1 in force and gives 5.
    auto e = At({270.f, 455.f});             // stick half up, x exactly 0
    j.OnPointerDown(e);
    tw.StepSeconds(1.f);
    EXPECT_NEAR(m.m_MovementDirection.x, 5.f, 1e-3f) << "x from the keyboard";
    EXPECT_NEAR(m.m_MovementDirection.z, 2.5f, 1e-3f) << "y from the stick";

    // Switching input off recentres the stick at once.
    EventManager::InputEvents::DisableInput.Raise();
    EXPECT_EQ(j.Vertical(), 0.f);
    EXPECT_EQ(knob->anchoredPosition(), (Vector2{0.f, 0.f}));
}

}  // namespace
}  // namespace game::test
