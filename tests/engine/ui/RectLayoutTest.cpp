/*
 * Checks where rects land on screen, first from anchors, offsets and pivots alone, then under
 * layout groups, size fitters and scaled or nested canvases. The fixture puts one 400 x 200 parent
 * on a 1080 x 1920 overlay canvas, and expected rects are worked out from its screen corners, with
 * y growing upwards. Direct changes to a rect are read back at once, while layout groups, fitters
 * and canvas fitting are read only after Frame() has run the world. A test that alters a group or
 * canvas therefore needs another Frame() before its next check.
 */
#include <functional>

#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace eng::test {
namespace {

/// Screen-space min and max corners of a rect transform.
Vector4 WorldRect(const RectTransform& rt) {
    // Corners 0 and 2 are diagonal opposites, lower left and upper right, so the pair describes
    // the whole rect only while it is not rotated.
    auto c = rt.GetWorldCorners();
    return {c[0].x, c[0].y, c[2].x, c[2].y};
}

// The expected value is (min x, min y, max x, max y) in pixels, not position and size. EXPECT
// rather than ASSERT lets all four components report, which shows whether a rect was moved or
// resized.
void ExpectRect(const RectTransform& rt, Vector4 expected) {
    Vector4 got = WorldRect(rt);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(got[i], expected[i], 1e-3f) << "component " << i;
}

class RectLayout : public UiTest {
public:
    // Must stay declared before parent, whose initialiser uses it. MakeCanvas places the root
    // canvas at once, so tests that use no layout can read screen positions without running a
    // frame.
    Canvas* hud = MakeCanvas("Hud");
    // 400 x 200 in the middle of the screen: (340, 860) to (740, 1060).
    RectTransform& parent = MakeRect("Parent", hud->transform(), Vector2{0.f}, Vector2{400.f, 200.f});
};

TEST_F(RectLayout, WorldRectsFollowAnchorsAndPivot) {
    // Position runs from the anchor point to the pivot, and sizeDelta is added to the span between
    // the anchors, so it is the plain size only when both anchors coincide.
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, position, sizeDelta, pivot;
        Vector4 expected;
    };
    // For the pivot outside the rect: the anchors meet at (540, 960), so the left edge is 540 - 2
    // * 100 = 340 and the bottom 960 + 1 * 50 = 1010. Stretched across, the anchors span 400 and
    // sizeDelta takes 20 off, leaving 380 from 350 to 730.
    const Case cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.f, 0.f},
         {100.f, 50.f},
         {0.5f, 0.5f},
         {490, 935, 590, 985}},
        {"bottom-left corner",
         {0.f, 0.f},
         {0.f, 0.f},
         {10.f, 10.f},
         {50.f, 50.f},
         {0.f, 0.f},
         {350, 870, 400, 920}},
        {"top-right corner",
         {1.f, 1.f},
         {1.f, 1.f},
         {-10.f, -10.f},
         {50.f, 50.f},
         {1.f, 1.f},
         {680, 1000, 730, 1050}},
        {"pivot outside the rect",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.f, 0.f},
         {100.f, 50.f},
         {2.f, -1.f},
         {340, 1010, 440, 1060}},
        {"stretched across",
         {0.f, 0.5f},
         {1.f, 0.5f},
         {0.f, 0.f},
         {-20.f, 40.f},
         {0.5f, 0.5f},
         {350, 940, 730, 980}},
        {"stretched with moved pivot",
         {0.f, 0.f},
         {1.f, 1.f},
         {5.f, 0.f},
         {0.f, 0.f},
         {0.f, 1.f},
         {345, 860, 745, 1060}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rects of earlier cases stay under the parent; with no layout group on it, siblings do
        // not affect one another.
        RectTransform& rt = MakeRect(c.name, parent, Vector2{0.f}, Vector2{0.f});
        rt.Set(c.anchorMin, c.anchorMax, c.position, c.sizeDelta, c.pivot);
        ExpectRect(rt, c.expected);
        // Highlights and pointers aim at the middle, not at the pivot.
        const Vector3 centre = rt.GetWorldCenter();
        EXPECT_NEAR(centre.x, (c.expected[0] + c.expected[2]) * 0.5f, 1e-3f);
        EXPECT_NEAR(centre.y, (c.expected[1] + c.expected[3]) * 0.5f, 1e-3f);
    }
}

TEST_F(RectLayout, OffsetsStretchedChildFollowsParentResize) {
    RectTransform& child = MakeRect("Child", parent, Vector2{0.f}, Vector2{0.f});
    child.SetAnchorMin({0.f, 0.f});
    child.SetAnchorMax({1.f, 1.f});
    child.SetOffsetMin({10.f, 20.f});
    // Offsets are measured from the matching anchor corner, so the max corner needs negative
    // values to sit inside: 740 - 30 = 710 and 1060 - 40 = 1020. Setting it must leave the min
    // offset as it was, which is read back below.
    child.SetOffsetMax({-30.f, -40.f});
    ExpectRect(child, {350, 880, 710, 1020});
    EXPECT_EQ(child.offsetMin(), (Vector2{10.f, 20.f}));
    // The parent grows about its centre to 240..840. The child keeps its 10 and 30 pixel insets
    // and so spans 250..810.
    parent.SetSizeDelta({600.f, 200.f});
    ExpectRect(child, {250, 880, 810, 1020});
}

TEST_F(RectLayout, MovingAsATransformKeepsAnchoredPositionInStep) {
    RectTransform& child = MakeRect("Child", parent, Vector2{0.f}, Vector2{100.f}, Vector2{0.f, 0.f});
    child.SetPosition({400.f, 900.f, 0.f});
    // The child is anchored to the parent's lower left corner at (340, 860), so (400, 900) on
    // screen is (60, 40) from there.
    EXPECT_EQ(child.anchoredPosition(), (Vector2{60.f, 40.f}));
    // Re-parenting keeps the world position by changing anchoredPosition.
    child.SetParent(&hud->transform(), true);
    EXPECT_NEAR(child.position().x, 400.f, 1e-3f);
    EXPECT_NEAR(child.position().y, 900.f, 1e-3f);
}

TEST_F(RectLayout, HorizontalGroupPlacesChildrenWithPaddingAndSpacing) {
    auto* group = parent.gameObject().AddComponent<HorizontalLayoutGroup>();
    group->padding = {10, 10, 10, 10};
    group->spacing = 10.f;
    // With control and expansion off, the group only positions the children and leaves their 50 x
    // 50 size alone. Both are switched off explicitly because the defaults size the children, as
    // the vertical group test relies on.
    group->childControlWidth = group->childControlHeight = false;
    group->childForceExpandWidth = group->childForceExpandHeight = false;
    RectTransform* kids[3];
    for (int i = 0; i < 3; ++i)
        kids[i] = &MakeRect("Kid" + std::to_string(i), parent, Vector2{0.f}, Vector2{50.f});
    Frame();
    // Children start at the upper left inside the padding: x is 340 + 10, the top is 1060 - 10,
    // and each next child is 50 + 10 further right.
    ExpectRect(*kids[0], {350, 1000, 400, 1050});
    ExpectRect(*kids[1], {410, 1000, 460, 1050});
    ExpectRect(*kids[2], {470, 1000, 520, 1050});
    // Centred alignment shares the spare width equally on both sides.
    group->childAlignment = TextAnchor::MiddleCenter;
    Frame();
    // The row is 3 * 50 + 2 * 10 = 170 wide in a padded width of 380, so half of the spare 210
    // moves it from 350 to 455. Vertically, half of 180 - 50 lifts the bottom from 870 to 935.
    ExpectRect(*kids[0], {455, 935, 505, 985});
    // An inactive child takes no slot.
    kids[1]->gameObject().SetActive(false);
    Frame();
    // Both the slot and its spacing go: the row is now 110 wide, and half of the spare 270 puts it
    // at 485.
    ExpectRect(*kids[0], {485, 935, 535, 985});
    ExpectRect(*kids[2], {545, 935, 595, 985});
}

TEST_F(RectLayout, VerticalGroupControllingSizesSharesTheRect) {
    // Nothing is set on the group, so this pins its defaults: the authored 10 x 10 sizes are
    // overridden, each child gets the full width and half the height, and the first child is on
    // top.
    auto* group = parent.gameObject().AddComponent<VerticalLayoutGroup>();
    RectTransform& a = MakeRect("A", parent, Vector2{0.f}, Vector2{10.f});
    RectTransform& b = MakeRect("B", parent, Vector2{0.f}, Vector2{10.f});
    Frame();
    ExpectRect(a, {340, 960, 740, 1060});
    ExpectRect(b, {340, 860, 740, 960});
    (void)group;
}

TEST_F(RectLayout, GridFillsRowsFromTheUpperLeft) {
    auto* grid = parent.gameObject().AddComponent<GridLayoutGroup>();
    grid->cellSize = {100.f, 50.f};
    grid->spacing = {10.f, 10.f};
    std::vector<RectTransform*> kids;
    for (int i = 0; i < 5; ++i)
        kids.push_back(&MakeRect("Cell" + std::to_string(i), parent, Vector2{0.f}, Vector2{1.f}));
    Frame();
    // 400 wide fits three 100-wide cells with 10 between them.
    ExpectRect(*kids[0], {340, 1010, 440, 1060});
    // A fourth column would need 4 * 100 + 3 * 10 = 430 pixels, so cell 3 opens the second row, 60
    // lower.
    ExpectRect(*kids[2], {560, 1010, 660, 1060});
    ExpectRect(*kids[3], {340, 950, 440, 1000});
    grid->constraint = GridConstraint::FixedColumnCount;
    grid->constraintCount = 2;
    // The start corner changes the filling order, not where the block sits: 210 x 170 pixels still
    // hang from the parent's upper left, covering 340..550 by 890..1060. Cell 0 takes its lower
    // right corner, and cell 4, alone in the last row, stays on the right at the top.
    grid->startCorner = GridCorner::LowerRight;
    Frame();
    // Three rows of two, filled from the bottom-right.
    ExpectRect(*kids[0], {450, 890, 550, 940});
    ExpectRect(*kids[4], {450, 1010, 550, 1060});
}

TEST_F(RectLayout, ContentSizeFitterTakesTheGroupsPreferredSize) {
    auto* group = parent.gameObject().AddComponent<VerticalLayoutGroup>();
    group->childControlWidth = group->childControlHeight = false;
    group->padding = {0, 0, 5, 5};
    group->spacing = 10.f;
    auto* fit = parent.gameObject().AddComponent<ContentSizeFitter>();
    // Only the height is fitted. The group reports its preferred height and the fitter on the same
    // object applies it, shrinking the parent from 200 to 150.
    fit->verticalFit = FitMode::PreferredSize;
    for (int i = 0; i < 3; ++i)
        MakeRect("Row" + std::to_string(i), parent, Vector2{0.f}, Vector2{100.f, 40.f});
    Frame();
    EXPECT_FLOAT_EQ(parent.rect().height, 5 + 3 * 40 + 2 * 10 + 5);
}

TEST_F(RectLayout, ScalerFactorBlendsWidthAndHeightInLogSpace) {
    // A scaler on no object is enough, since the screen size is passed in.
    CanvasScaler scaler;
    scaler.uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {1080.f, 1920.f};
    struct Case {
        Vector2 screen;
        float expected[3];  // at match 0, 0.5, 1
    };
    // The blend is geometric: for 2400 x 1080 the ratios are 2.2222 and 0.5625, and halfway gives
    // sqrt(2.2222 * 0.5625) = 1.1180, where a plain average would give 1.3924.
    const Case cases[] = {
        {{2400.f, 1080.f}, {2.2222f, 1.1180f, 0.5625f}},
        {{1280.f, 720.f}, {1.1852f, 0.6667f, 0.3750f}},
        {{1536.f, 2048.f}, {1.4222f, 1.2317f, 1.0667f}},
        {{1920.f, 1080.f}, {1.7778f, 1.0000f, 0.5625f}},
    };
    const float matches[3] = {0.f, 0.5f, 1.f};
    for (const Case& c : cases)
        for (int m = 0; m < 3; ++m) {
            scaler.matchWidthOrHeight = matches[m];
            EXPECT_NEAR(scaler.ComputeScaleFactor(c.screen), c.expected[m], 1e-4f)
                << c.screen.x << "x" << c.screen.y << " match " << matches[m];
        }
}

TEST_F(RectLayout, ScaledRootCanvasCoversTheScreenInCanvasUnits) {
    auto* scaler = hud->gameObject().AddComponent<CanvasScaler>();
    scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080.f, 1920.f};
    Screen::SetResolution(2160, 3840);
    Frame();
    EXPECT_FLOAT_EQ(hud->scaleFactor(), 2.f);
    // The rect is in canvas units, 2160 / 2 by 3840 / 2, while the world corners checked next are
    // in pixels.
    EXPECT_EQ(hud->rectTransform().rect().size(), (Vector2{1080.f, 1920.f}));
    ExpectRect(hud->rectTransform(), {0, 0, 2160, 3840});
    // The resolution is static and outlives this fixture, so it is put back for code that does not
    // set its own.
    Screen::SetResolution(1080, 1920);
}

// The canvases fitted each frame are found again only when something changes; every way a nested canvas
// comes to stand alone must make it one of them, and every way back must stop it.
TEST_F(RectLayout, ANestedCanvasIsFittedToTheScreenWhileItStandsAlone) {
    struct Case {
        const char* name;
        std::function<void(Canvas&outer, Canvas&inner)> separate, rejoin;
    };
    const Case cases[] = {
        {"outer canvas disabled", [](Canvas& o, Canvas&) { o.SetEnabled(false); },
         [](Canvas& o, Canvas&) { o.SetEnabled(true); }},
        {"inner moved under a plain object",
         [](Canvas& o, Canvas& i) { i.transform().SetParent(o.transform().parent()); },
         [](Canvas& o, Canvas& i) { i.transform().SetParent(&o.transform()); }},
        {"inner moved out to the top", [](Canvas&, Canvas& i) { i.transform().SetParent(nullptr); },
         [](Canvas& o, Canvas& i) { i.transform().SetParent(&o.transform()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas* outer = MakeCanvas("Outer");
        // A plain object with no canvas: the second case moves the inner canvas under it, and
        // destroying it clears up the case.
        SceneObject* holder = tw.world().CreateObject("Holder");
        outer->transform().SetParent(&holder->transform());
        RectTransform& innerRect = MakeRect("Inner", outer->transform(), Vector2{0.f}, Vector2{100.f, 50.f});
        auto* inner = innerRect.gameObject().AddComponent<Canvas>();
        Frame();
        EXPECT_EQ(innerRect.rect().size(), (Vector2{100.f, 50.f})) << "nested: left as authored";

        c.separate(*outer, *inner);
        Frame();
        EXPECT_EQ(innerRect.rect().size(), (Vector2{1080.f, 1920.f})) << "alone: fitted to the screen";

        // Each rejoin undoes its own separation, leaving inner below an enabled outer canvas
        // again.
        c.rejoin(*outer, *inner);
        // The authored rect is written back before the frame, because fitting had replaced it. A
        // canvas still being fitted would read 1080 x 1920 again after the frame.
        innerRect.Set(Vector2{0.5f}, Vector2{0.5f}, Vector2{0.f}, Vector2{100.f, 50.f}, Vector2{0.5f});
        Frame();
        EXPECT_EQ(innerRect.rect().size(), (Vector2{100.f, 50.f})) << "nested again: left alone";
        tw.world().Destroy(holder);
        // An inner canvas left at the top is not below holder and needs destroying by itself.
        if (inner->transform().parent() == nullptr) tw.world().Destroy(&inner->gameObject());
        Frame();
    }
}

}  // namespace
}  // namespace eng::test
