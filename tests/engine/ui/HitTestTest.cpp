/*
 * Checks which object a touch at a given screen point would reach, using small scenes built from
 * canvases, groups, masks and raycasters. The main test walks a table: it clears the previous
 * scene, lets the case build its own, and compares the name found at the screen centre with the
 * expected one. Two further tests cover a scaled canvas and a pointer query made before the world
 * has processed the touch.
 */
#include <functional>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace eng::test {
namespace {

// Adds nothing to UiTest, but gives these tests their own suite name and the table's builders a
// type to take.
class HitTest : public UiTest {};

// The middle of a 1080 x 1920 screen. Elements placed at offset zero on an unscaled canvas are
// centred here.
const Vector2 kCentre{540.f, 960.f};

// Every case builds a scene whose top-most target at the screen centre is the expected object.
TEST_F(HitTest, TopMostTargetFollowsSortingGroupsAndRaycasters) {
    // Each builder receives the running fixture, so its lambda needs no captures and can sit in
    // the table. An empty expected name means that nothing is hit.
    struct Case {
        const char* name;
        std::function<void(HitTest&)> build;
        const char* expected;
    };
    const Case cases[] = {
        {"overlay above camera canvas",
         [](HitTest& t) {
             SceneObject* camObj = t.tw.world().CreateObject("Camera");
             auto* cam = camObj->AddComponent<Camera>();
             // The camera canvas gets order 100 against the overlay's 0 and still loses, so the
             // overlay mode counts before the sorting order.
             Canvas* world = t.MakeCanvas("CameraCanvas", 100, RenderMode::ScreenSpaceCamera, cam);
             world->planeDistance = 10.f;
             // The plane distance was changed after the canvas had been made, so its placement is
             // worked out again before anything is hit-tested.
             world->UpdateRootPlacement();
             t.MakeImage("CameraImage", world->transform(), Vector2{0.f}, Vector2{400.f});
             Canvas* overlay = t.MakeCanvas("Overlay", 0);
             t.MakeImage("OverlayImage", overlay->transform(), Vector2{0.f}, Vector2{400.f});
         },
         "OverlayImage"},
        {"camera canvas hit through its camera",
         [](HitTest& t) {
             SceneObject* camObj = t.tw.world().CreateObject("Camera");
             auto* cam = camObj->AddComponent<Camera>();
             Canvas* world = t.MakeCanvas("CameraCanvas", 0, RenderMode::ScreenSpaceCamera, cam);
             t.MakeImage("CameraImage", world->transform(), Vector2{0.f}, Vector2{400.f});
         },
         "CameraImage"},
        {"override-sorted element above a dark overlay",
         [](HitTest& t) {
             Canvas* c = t.MakeCanvas("Hud");
             Image* button = t.MakeImage("Button", c->transform(), Vector2{0.f}, Vector2{200.f});
             // This image is added later and fills the screen, so by hierarchy order alone it
             // would cover the button. The nested canvas with order 10 lifts the button back above
             // it.
             t.MakeImage("Dark", c->transform(), Vector2{0.f}, Vector2{1080.f, 1920.f});
             auto* lift = button->gameObject().AddComponent<Canvas>();
             lift->overrideSorting = true;
             lift->sortingOrder = 10;
             // The nested canvas gets its own raycaster, as each canvas is hit through the
             // raycaster on it; the disabled-raycaster case relies on the same rule.
             button->gameObject().AddComponent<GraphicRaycaster>();
         },
         "Button"},
        {"canvas group not blocking raycasts lets touches through",
         [](HitTest& t) {
             Canvas* c = t.MakeCanvas("Hud");
             t.MakeImage("Below", c->transform(), Vector2{0.f}, Vector2{200.f});
             RectTransform& panel = t.MakeRect("Panel", c->transform(), Vector2{0.f}, Vector2{600.f});
             // The flag sits on the parent panel but applies to the image inside it, which would
             // otherwise cover the smaller one below.
             panel.gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false;
             t.MakeImage("PanelImage", panel, Vector2{0.f}, Vector2{600.f});
         },
         "Below"},
        {"raycast target off",
         [](HitTest& t) {
             Canvas* c = t.MakeCanvas("Hud");
             t.MakeImage("Below", c->transform(), Vector2{0.f}, Vector2{200.f});
             // Drawn later and larger than the image below, this one would win if it were still a
             // raycast target.
             t.MakeImage("Decor", c->transform(), Vector2{0.f}, Vector2{600.f})->raycastTarget = false;
         },
         "Below"},
        {"disabled raycaster blocks its canvas",
         [](HitTest& t) {
             Canvas* low = t.MakeCanvas("Low", 0);
             t.MakeImage("LowImage", low->transform(), Vector2{0.f}, Vector2{200.f});
             Canvas* high = t.MakeCanvas("High", 10);
             t.MakeImage("HighImage", high->transform(), Vector2{0.f}, Vector2{200.f});
             // The canvas with the higher order would win, but with its raycaster off its image
             // cannot be hit, and the touch falls through to the lower canvas.
             high->gameObject().GetComponent<GraphicRaycaster>()->SetEnabled(false);
         },
         "LowImage"},
        {"higher sorting order wins over hierarchy order",
         [](HitTest& t) {
             // The high canvas is created first, so hierarchy order alone would put the other one
             // on top; only order 5 against 0 decides for it.
             Canvas* high = t.MakeCanvas("High", 5);
             t.MakeImage("HighImage", high->transform(), Vector2{0.f}, Vector2{200.f});
             Canvas* low = t.MakeCanvas("Low", 0);
             t.MakeImage("LowImage", low->transform(), Vector2{0.f}, Vector2{200.f});
         },
         "HighImage"},
        {"a mask clips touches on its children",
         [](HitTest& t) {
             Canvas* c = t.MakeCanvas("Hud");
             t.MakeImage("Below", c->transform(), Vector2{0.f}, Vector2{200.f});
             // At an offset of 400 and 100 wide, the clip spans x 890 to 990. Its child spans x 40
             // to 1040 and so covers the centre at 540, but that point lies outside the clip.
             RectTransform& clip = t.MakeRect("Clip", c->transform(), Vector2{400.f, 0.f}, Vector2{100.f});
             clip.gameObject().AddComponent<RectMask2D>();
             // Reaches over the centre, but only inside the clip (far to the right) is it touchable.
             t.MakeImage("Clipped", clip, Vector2{-400.f, 0.f}, Vector2{1000.f});
         },
         "Below"},
        {"nothing there",
         [](HitTest& t) {
             Canvas* c = t.MakeCanvas("Hud");
             // Centred at (140, 160) and 100 wide, this image is far from the tested point.
             t.MakeImage("Corner", c->transform(), Vector2{-400.f, -800.f}, Vector2{100.f});
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the previous case's canvases and cameras immediately, since any left over could
        // win the next hit test. The event system has to survive between cases.
        for (SceneObject* root : tw.world().RootObjects())
            if (root->name != "EventSystem") tw.world().DestroyImmediate(root);
        c.build(*this);
        EXPECT_EQ(TopAt(kCentre), c.expected);
    }
}

TEST_F(HitTest, ScaledCanvasHitsInScreenPixels) {
    Canvas* c = MakeCanvas("Hud");
    c->SetScaleFactor(2.f);
    c->UpdateRootPlacement();
    // 100 canvas units wide at scale 2 covers 200 pixels around the centre.
    MakeImage("Box", c->transform(), Vector2{0.f}, Vector2{100.f});
    // The scaled box reaches 100 px to each side of the centre, so 95 px is inside and 105 px
    // outside. If the scale were ignored, the edge would be at 50 px and the first check would
    // fail.
    EXPECT_EQ(TopAt(kCentre + Vector2{95.f, 0.f}), "Box");
    EXPECT_EQ(TopAt(kCentre + Vector2{105.f, 0.f}), "");
}

TEST_F(HitTest, PointerOverGameObjectSeesThisFramesTouchBeforeEventsRun) {
    Canvas* c = MakeCanvas("Hud");
    MakeImage("Box", c->transform(), Vector2{0.f}, Vector2{200.f});
    InputState& in = InputState::Instance();
    // Feeds the touch straight into the input state without stepping the world, so the query below
    // has to work from the touch itself and not from events already sent. Finger 4 has no touch
    // and must report false.
    in.BeginFrame(tw.frameSeconds);
    in.SetTouches({Touch{3, kCentre, Vector2{0.f}, TouchPhase::Began, 1}});
    in.Commit();
    EXPECT_TRUE(events->IsPointerOverGameObject(3));
    EXPECT_FALSE(events->IsPointerOverGameObject(4));
    tw.Step(1);
    EXPECT_TRUE(events->IsPointerOverGameObject(3));
}

}  // namespace
}  // namespace eng::test
