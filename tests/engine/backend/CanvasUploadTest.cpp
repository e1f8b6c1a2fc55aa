/*
 * Checks that canvases keep their uploaded geometry until something on them changes. The fixture
 * builds two canvases, so a change on one can be told apart from a change on both. One test counts
 * uploads around each drawn frame; the other reads pixels, to show that keeping the geometry does
 * not leave an old picture on screen. Each change is made first and then drawn, because uploads
 * happen during the draw.
 */
#include <functional>

#include "engine/backend/desktop/RenderCounters.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/engine/backend/DesktopTestSupport.h"

namespace eng::test {
namespace {

using desktop::RenderCounters;

// A HUD canvas (a panel and a label) and a second canvas with a framed badge in the top-left corner.
class CanvasUpload : public DesktopFixture {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        // A skip in the base SetUp returns from that function alone, so this one must stop too
        // before it builds a scene.
        if (IsSkipped()) return;
        Transform& hud = world().CreateObject("Hud")->AddComponent<Canvas>()->transform();
        panel = &Add<Image>(hud, {0.f, 0.f}, {60.f, 40.f}, Color::Green());
        label = &Add<Text>(hud, {0.f, -35.f}, {120.f, 24.f}, Color::White());
        label->SetText("Score 10");
        label->fontSize = 14;
        SceneObject* corner = world().CreateObject("Corner");
        corner->AddComponent<Canvas>()->sortingOrder = 1;
        group = corner->AddComponent<CanvasGroup>();
        // Added before the badge so that it lies underneath; 24 against 20 units leaves a rim of 2
        // on each side.
        Add<Image>(corner->transform(), {-60.f, 40.f}, {24.f, 24.f}, Color::White());  // the badge's frame
        badge = &Add<Image>(corner->transform(), {-60.f, 40.f}, {20.f, 20.f}, Color::Red());
        // Gets the first uploads out of the way, so that the still frame in the first case counts
        // zero.
        Draw(2);
    }
    template <class G>
    G& Add(Transform& parent, Vector2 at, Vector2 size, Color color) {
        SceneObject* o = world().CreateObject("Graphic", &parent);
        auto* g = o->AddComponent<G>();
        g->color = color;
        // Anchors and pivot are all centred, so the position is an offset from the middle of the
        // canvas.
        RectTransform::Ensure(*o).Set({0.5f, 0.5f}, {0.5f, 0.5f}, at, size, {0.5f, 0.5f});
        return *g;
    }
    Color Centre() { return Pixel(kWidth / 2, kHeight / 2); }

    Image* panel = nullptr;
    Text* label = nullptr;
    Image* badge = nullptr;
    CanvasGroup* group = nullptr;
};

TEST_F(CanvasUpload, OnlyCanvasesWithAChangedGraphicAreUploaded) {
    struct Case {
        const char* what;
        std::function<void()> change;
        uint64_t uploads;
    };
    // The cases share one scene and run in order. "The same text again" needs the text set by the
    // case before it, and switching the badge back on needs it switched off first. Label and badge
    // sit on different canvases, hence 2 uploads in the last case.
    const Case cases[] = {
        {"a still frame", [] {}, 0},
        {"the label's text", [&] { label->SetText("Score 20"); }, 1},
        {"the same text again", [&] { label->SetText("Score 20"); }, 0},
        {"the panel's colour written to its field", [&] { panel->color = Color::Blue(); }, 1},
        {"the label's font size", [&] { label->fontSize = 16; }, 1},
        {"the panel's fill", [&] { panel->SetFillAmount(0.5f); }, 1},
        {"the panel's fill type", [&] { panel->type = ImageType::Filled; }, 1},
        {"the panel resized",
         [&] {
             panel->rectTransform().SetSizeDelta({50.f, 30.f});
         },
         1},
        {"the badge's group faded", [&] { group->alpha = 0.5f; }, 1},
        {"the badge switched off", [&] { badge->SetEnabled(false); }, 1},
        {"the badge switched back on", [&] { badge->SetEnabled(true); }, 1},
        {"both canvases",
         [&] {
             label->SetText("Score 30");
             badge->color = Color::Green();
         },
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        // The counter keeps running across frames, so each check uses the difference.
        uint64_t before = RenderCounters::canvasUploads;
        Draw();
        EXPECT_EQ(RenderCounters::canvasUploads - before, c.uploads);
        // A second frame without a change must upload nothing. This catches a canvas that stays
        // marked as changed after its upload.
        before = RenderCounters::canvasUploads;
        Draw();
        EXPECT_EQ(RenderCounters::canvasUploads - before, 0u) << "the frame after";
    }
}

// A kept buffer must never show a stale graphic: each change is on screen the next frame.
TEST_F(CanvasUpload, KeptCanvasShowsEveryChangeOnTheNextFrame) {
    ASSERT_TRUE(Near(Centre(), Color::Green()));
    panel->color = Color::Blue();
    Draw();
    EXPECT_TRUE(Near(Centre(), Color::Blue())) << "colour";
    panel->gameObject().SetActive(false);
    Draw();
    EXPECT_TRUE(Near(Centre(), Color::Black())) << "hidden";
    panel->gameObject().SetActive(true);
    // Moves the panel behind the badge. It then spans x from -90 to -30 around the centre, which
    // uncovers the middle pixel.
    panel->rectTransform().SetAnchoredPosition({-60.f, 40.f});
    Draw();
    EXPECT_TRUE(Near(Centre(), Color::Black())) << "moved away";
    // The badge covers heights 30 to 50 above the centre, so 35 is inside it and inside the moved
    // panel as well. Red wins because the badge's canvas has the higher sorting order.
    EXPECT_TRUE(Near(Pixel(kWidth / 2 - 60, kHeight / 2 + 35), Color::Red())) << "the badge draws on top";
}

}  // namespace
}  // namespace eng::test
