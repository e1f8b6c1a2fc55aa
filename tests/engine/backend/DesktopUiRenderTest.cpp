/*
 * Draws UI canvases into the hidden window and checks fills, text, masks, transparency and canvas
 * order by reading pixels. Each test builds its scene with AddCanvas and AddGraphic, draws it,
 * then probes points worked out by hand from the 160 x 120 screen. No test here adds a camera, and
 * a pixel that no graphic covers is expected to be black.
 */
#include <string>

#include "engine/backend/desktop/FrameCapture.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/engine/backend/DesktopTestSupport.h"

namespace eng::test {
namespace {

class DesktopUi : public DesktopFixture {
protected:
    Canvas& AddCanvas(int sortingOrder = 0) {
        SceneObject* o = world().CreateObject("Canvas");
        auto* c = o->AddComponent<Canvas>();
        c->sortingOrder = sortingOrder;
        return *c;
    }
    template <class G>
    G& AddGraphic(Transform& parent, Vector2 size, Color color) {
        SceneObject* o = world().CreateObject("Graphic", &parent);
        auto* g = o->AddComponent<G>();
        g->color = color;
        // Anchors and pivot sit at the centre with no offset, so a graphic placed directly on a
        // canvas spans 80 ± width/2 by 60 ± height/2. Tests that need another place move the rect
        // afterwards.
        RectTransform::Ensure(*o).Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, 0.f}, size, {0.5f, 0.5f});
        return *g;
    }
};

TEST_F(DesktopUi, ImageWithFillHalfCoversHalfItsRect) {
    Canvas& canvas = AddCanvas();
    Image& image = AddGraphic<Image>(canvas.transform(), {80.f, 40.f}, Color::Green());
    image.type = ImageType::Filled;
    image.fillMethod = FillMethod::Horizontal;
    image.SetFillAmount(0.5f);
    Draw();
    // The rect spans x 40..120 and y 40..80; the fill from the left ends at x 80.
    for (int x : {42, 60, 77})
        EXPECT_TRUE(Near(Pixel(x, 60), Color::Green())) << x;
    // The probes at 77 and 83 stay three pixels off the fill's edge at 80, so a blended edge pixel
    // can't decide the result.
    for (int x : {83, 100, 118})
        EXPECT_TRUE(Near(Pixel(x, 60), Color::Black())) << x;
    // This point is within the filled half across but above the rect's top at 80, so it checks the
    // height.
    EXPECT_TRUE(Near(Pixel(60, 85), Color::Black()));
}

TEST_F(DesktopUi, TextRendersInsideItsRect) {
    Canvas& canvas = AddCanvas();
    Text& text = AddGraphic<Text>(canvas.transform(), {120.f, 40.f}, Color::White());
    text.SetText("Hello <color=red>there</color>");
    text.fontSize = 16;
    text.alignment = TextAnchor::MiddleCenter;
    Draw();
    // The rect spans x 20..140 and y 40..80.
    int inside = 0, outside = 0, red = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            Color c = Pixel(x, y);
            // A full red glyph pixel sums to 1 and a white one to 3, so 0.6 counts both and leaves
            // out faint smoothed edges.
            bool lit = c.r + c.g + c.b > 0.6f;
            bool in = x >= 20 && x < 140 && y >= 40 && y < 80;
            (in ? inside : outside) += lit;
            // White text also has high red, so green must be low before a pixel counts as coloured
            // by the tag.
            red += lit && c.r > 0.6f && c.g < 0.3f;
        }
    EXPECT_GT(inside, 40);
    EXPECT_EQ(outside, 0);
    EXPECT_GT(red, 10) << "the colour tag";
}

TEST_F(DesktopUi, ImagesOnEitherSideOfTextKeepTheirPlaceAndColour) {
    Canvas& canvas = AddCanvas();
    Image& left = AddGraphic<Image>(canvas.transform(), {30.f, 30.f}, Color::Red());
    left.rectTransform().SetAnchoredPosition({-50.f, 0.f});
    // The text is created between the two images, so a colour, texture or position carried over
    // from one kind of graphic to the next would show on a neighbour.
    Text& text = AddGraphic<Text>(canvas.transform(), {40.f, 30.f}, Color::White());
    text.SetText("Hi");
    text.fontSize = 16;
    text.alignment = TextAnchor::MiddleCenter;
    Image& right = AddGraphic<Image>(canvas.transform(), {30.f, 30.f}, Color::Blue());
    right.rectTransform().SetAnchoredPosition({50.f, 0.f});
    Draw();
    // Left spans x 15..45, right x 115..145, both y 45..75; the text sits between them.
    EXPECT_TRUE(Near(Pixel(30, 60), Color::Red())) << Pixel(30, 60);
    EXPECT_TRUE(Near(Pixel(130, 60), Color::Blue())) << Pixel(130, 60);
    // The text rect spans x 60..100, so 50 and 110 fall in the gaps beside it, where neither image
    // nor text may reach.
    EXPECT_TRUE(Near(Pixel(50, 60), Color::Black())) << Pixel(50, 60);
    EXPECT_TRUE(Near(Pixel(110, 60), Color::Black())) << Pixel(110, 60);
    int lit = 0;
    for (int y = 45; y < 75; ++y)
        for (int x = 60; x < 100; ++x) {
            Color c = Pixel(x, y);
            // All three channels must be high, so red or blue spilling over from an image isn't
            // counted as text.
            lit += c.r > 0.6f && c.g > 0.6f && c.b > 0.6f;
        }
    EXPECT_GT(lit, 10) << "the text between them";
}

TEST_F(DesktopUi, MaskClipsItsChildrenAndCanHideItsOwnGraphic) {
    Canvas& canvas = AddCanvas();
    Image& mask = AddGraphic<Image>(canvas.transform(), {40.f, 40.f}, Color::Blue());
    mask.gameObject().AddComponent<Mask>()->showMaskGraphic = false;
    AddGraphic<Image>(mask.transform(), {20.f, 120.f}, Color::Red());
    Draw();
    // The mask spans x 60..100 and y 40..80; the child is 20 wide and tall enough to leave it.
    EXPECT_TRUE(Near(Pixel(80, 60), Color::Red()));
    // The child spans x 70..90 over the full screen height. This point is inside the child but
    // above the mask's top at 80, so only clipping can make it black; the next one is inside the
    // mask but left of the child.
    EXPECT_TRUE(Near(Pixel(80, 90), Color::Black())) << Pixel(80, 90);
    EXPECT_TRUE(Near(Pixel(65, 60), Color::Black())) << "the mask graphic is hidden";
}

// A wholly transparent image (a touch area) changes no pixel, so it is not drawn; a faint one is, and the
// transparent one is as soon as it shows.
TEST_F(DesktopUi, WhollyTransparentImagesAreLeftOutUntilTheyShow) {
    Canvas& canvas = AddCanvas();
    Image& area = AddGraphic<Image>(canvas.transform(), {160.f, 120.f}, Color(0.f, 1.f, 0.f, 0.f));
    AddGraphic<Image>(canvas.transform(), {40.f, 40.f}, Color(1.f, 0.f, 0.f, 0.5f));
    desktop::FrameCapture capture;
    // The request is met by the next Draw, which writes through this pointer, so the capture has
    // to stay alive until then.
    desktop::FrameCapture::Request(&capture);
    Draw();
    ASSERT_TRUE(capture.done);
    // One quad is two triangles, six vertices; drawing the transparent image as well would give
    // twelve.
    EXPECT_EQ(capture.ui.size(), 6u) << "the faint image's quad alone";
    // Red at half alpha over black gives 0.5, and the transparent green must add nothing to it.
    EXPECT_TRUE(Near(Pixel(80, 60), Color(0.5f, 0.f, 0.f, 1.f))) << Pixel(80, 60);
    EXPECT_TRUE(Near(Pixel(5, 5), Color::Black())) << Pixel(5, 5);

    // The corner (5, 5) lies outside the faint image, which spans x 60..100, so only the
    // full-screen image can turn it green.
    area.color = Color::Green();
    Draw();
    EXPECT_TRUE(Near(Pixel(5, 5), Color::Green())) << Pixel(5, 5);
}

TEST_F(DesktopUi, CanvasesDrawInSortingOrder) {
    // The front canvas is created first, so drawing in creation order would leave red on top and
    // fail the test.
    Canvas& front = AddCanvas(5);
    AddGraphic<Image>(front.transform(), {40.f, 40.f}, Color::Blue());
    Canvas& back = AddCanvas(0);
    AddGraphic<Image>(back.transform(), {40.f, 40.f}, Color::Red());
    Draw();
    EXPECT_TRUE(Near(Pixel(80, 60), Color::Blue()));
}

// Text shares one texture with its neighbours; each run must still show its own pixels in its own rect,
// whether it sits on a shelf with others, starts a new shelf, or is too big to share a page.
TEST_F(DesktopUi, TextRunsSharingATextureEachDrawInTheirOwnRect) {
    struct Case {
        const char* what;
        int words;
        int fontSize;
    };
    const Case cases[] = {
        {"a row of short words", 6, 12},
        {"enough words to fill several shelves", 40, 14},
        {"one word wider than a page", 1, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases run on one backend. The old canvas is removed and a frame drawn without it
        // before the next case adds its texts.
        tw.world().UnloadSceneObjects();
        Draw();
        Canvas& canvas = AddCanvas();
        // Cells of 40 x 20 from the bottom-left corner, four to a row; only the first eight show.
        for (int i = 0; i < c.words; ++i) {
            Text& t = AddGraphic<Text>(canvas.transform(), {40.f, 20.f}, Color::White());
            // The multiplier makes each word different (w0, w7919, w15838), so no two runs in a
            // case can be served by the same rendered text.
            t.SetText(c.fontSize > 100 ? std::string("WWWW") : "w" + std::to_string(i * 7919));
            t.fontSize = c.fontSize;
            t.alignment = TextAnchor::MiddleCenter;
            t.horizontalOverflow = HorizontalWrapMode::Overflow;
            t.verticalOverflow = VerticalWrapMode::Overflow;
            // Words beyond eight wrap onto the same cells, so forty words lie five deep. Word 13,
            // for example, goes to cell 5, centred at (60, 30).
            int cell = i % 8;
            t.rectTransform().Set({0.f, 0.f}, {0.f, 0.f},
                                  {20.f + (cell % 4) * 40.f, 10.f + (cell / 4) * 20.f}, {40.f, 20.f},
                                  {0.5f, 0.5f});
        }
        Draw(2);
        int shown = std::min(c.words, 8);
        // The 300-point word overflows its cell by far, so it is left out here and judged by its
        // total of lit pixels below.
        for (int cell = 0; cell < shown && c.fontSize < 100; ++cell) {
            int lit = 0;
            for (int y = (cell / 4) * 20; y < (cell / 4) * 20 + 20; ++y)
                for (int x = (cell % 4) * 40; x < (cell % 4) * 40 + 40; ++x) {
                    Color px = Pixel(x, y);
                    lit += px.r + px.g + px.b > 1.5f;
                }
            EXPECT_GT(lit, 5) << "cell " << cell;
        }
        int above = 0, total = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                Color px = Pixel(x, y);
                bool lit = px.r + px.g + px.b > 1.5f;
                total += lit;
                // The two rows of cells end at y 40, so with small text a lit pixel from there up
                // was drawn in the wrong place.
                above += lit && y >= 40;
            }
        if (c.fontSize < 100)
            EXPECT_EQ(above, 0) << "nothing drawn from another run's place";
        else
            EXPECT_GT(total, 200) << "the big word";
    }
}

}  // namespace
}  // namespace eng::test
