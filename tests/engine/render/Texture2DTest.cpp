/*
 * Exercises the path from pixels to PNG bytes to files on disk and back through the texture and
 * sprite loaders, along with render targets and reading pixels from them. Sprites are loaded by
 * name from the sprites folder and cached, and a missing or broken file yields a generated
 * placeholder. Reading pixels depends on which render target is active, on the cameras that name
 * it and on an optional pixel source standing for the back end.
 */
#include <fstream>

#include "engine/core/Transform.h"
#include "engine/platform/Png.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpritePlaceholder.h"
#include "engine/render/Texture2D.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace eng::test {
namespace {

class Texture2DTest : public RenderTest {
protected:
    // Writes `tex` as <sprites>/<name>.png.
    void WriteSprite(const std::string& name, const Texture2D& tex) {
        auto path = RenderAssets::SpritesFolder() / (name + ".png");
        // A name may hold a folder, as "icons/Star" does, and opening an output stream does not
        // create folders.
        std::filesystem::create_directories(path.parent_path());
        auto bytes = tex.EncodeToPNG();
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a test loads it. Binary mode keeps the bytes free of newline
        // translation.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
};

// Every pixel different, so a flipped or shifted row shows.
Texture2D Pattern(int w, int h) {
    Texture2D t(w, h);
    // Channels are whole steps of 1/255, so 8-bit storage can hold them exactly. Pixel (1, 2) gets
    // red 1, green 2, blue 1 * 7 + 2 * 3 = 13 and alpha 201, in those steps. Keep sizes small
    // enough that no channel passes 255.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            t.SetPixel(x, y, {x / 255.f, y / 255.f, (x * 7 + y * 3) / 255.f, (200 + x) / 255.f});
    return t;
}

TEST_F(Texture2DTest, Texture2D_PngRoundTripKeepsEveryPixelAndTheBottomRowFirst) {
    Texture2D src = Pattern(5, 3);
    auto bytes = src.EncodeToPNG();
    ASSERT_FALSE(bytes.empty());

    // PNG stores the top row first: our row y = 2 comes out as image row 0.
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(png::Decode(bytes, w, h, rgba));
    // Index 1 is the green byte of the first decoded pixel, and green holds y, so 2 proves that
    // the top row came first.
    EXPECT_EQ(rgba[1], 2);

    // Starting at 1x1 shows that loading takes its size from the image.
    Texture2D back(1, 1);
    ASSERT_TRUE(back.LoadImage(bytes));
    ASSERT_EQ(back.width(), 5);
    ASSERT_EQ(back.height(), 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            Color a = src.GetPixel(x, y), b = back.GetPixel(x, y);
            // The tolerance is below one 8-bit step, 1/255 or about 0.0039, so a channel that is
            // off by one still fails.
            EXPECT_NEAR(a.r, b.r, 1e-3f);
            EXPECT_NEAR(a.g, b.g, 1e-3f);
            EXPECT_NEAR(a.b, b.b, 1e-3f);
            EXPECT_NEAR(a.a, b.a, 1e-3f);
        }
    EXPECT_EQ(back.GetPixels().size(), 15u);
}

TEST_F(Texture2DTest, Texture2D_BadInputLeavesPixelsUntouched) {
    Texture2D t = Pattern(4, 4);
    const auto before = t.GetPixels();
    // An empty buffer, a few stray bytes, and a PNG opening that breaks off before any image data.
    const std::vector<uint8_t> notImages[] = {
        {}, {1, 2, 3}, {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0}};
    for (const auto& bytes : notImages)
        EXPECT_FALSE(t.LoadImage(bytes));
    // A 4x4 texture needs 16 colours, so a list of 15 is refused whole rather than copied in part.
    EXPECT_FALSE(t.SetPixels(std::vector<Color>(15, Color::Red())));
    // Both writes are one step outside the 0 to 3 range and must be dropped, not clamped as reads
    // are; a clamped write would turn an edge pixel red.
    t.SetPixel(-1, 0, Color::Red());
    t.SetPixel(0, 4, Color::Red());
    EXPECT_EQ(t.width(), 4);
    EXPECT_EQ(t.GetPixels(), before);
    // Reads outside clamp to the edge.
    EXPECT_EQ(t.GetPixel(-3, 99), t.GetPixel(0, 3));
}

TEST_F(Texture2DTest, Texture2D_ApplyMovesTheVersionTheBackEndWatches) {
    Texture2D t(2, 2);
    uint64_t v = t.version();
    t.SetPixel(0, 0, Color::Red());
    // Writing a pixel alone does not move the version, so edits can be batched and announced by
    // one Apply.
    EXPECT_EQ(t.version(), v);
    t.Apply();
    EXPECT_GT(t.version(), v);
}

TEST_F(Texture2DTest, ReadPixels_HeadlessGivesTheClearColourOfTheCameraDrawingThere) {
    auto rt = std::make_shared<RenderTexture>(64, 64, 24);
    ASSERT_TRUE(rt->Create());
    SceneObject* o = Make("Cam");
    o->tag = "MainCamera";
    auto* screenCam = o->AddComponent<Camera>();
    screenCam->backgroundColor = Color::Blue();
    auto* rtCam = Make("RtCam")->AddComponent<Camera>();
    rtCam->targetTexture = rt;
    rtCam->clearFlags = CameraClearFlags::SolidColor;
    rtCam->backgroundColor = Color::Green();
    rtCam->SetEnabled(false);  // rendered by hand, still names its target

    Texture2D shot(8, 8);
    // The active target is set as a raw pointer, so rt has to outlive its use here; it is unset
    // further down.
    RenderTexture::SetActive(rt.get());
    // The 4x4 block lands at (2, 2) and covers 2 to 5 on both axes. Pixels (2, 2) and (5, 5) are
    // its opposite corners, while (1, 1) and (6, 6) lie just outside and keep their clear colour.
    shot.ReadPixels({0, 0, 4, 4}, 2, 2);
    EXPECT_EQ(shot.GetPixel(2, 2), Color::Green());
    EXPECT_EQ(shot.GetPixel(5, 5), Color::Green());
    EXPECT_EQ(shot.GetPixel(6, 6), Color::Clear());
    EXPECT_EQ(shot.GetPixel(1, 1), Color::Clear());

    // With no active target the read is from the screen, so the colour comes from the main camera
    // instead of the one bound to rt.
    RenderTexture::SetActive(nullptr);
    shot.ReadPixels({0, 0, 8, 8}, 0, 0);
    EXPECT_EQ(shot.GetPixel(7, 7), Color::Blue());
}

TEST_F(Texture2DTest, ReadPixels_TakesRealPixelsFromTheBackEndWhenItHasThem) {
    RenderTexture::SetPixelSource([](const RenderTexture*, Rect r, std::vector<Color>& px) {
        // The source has to supply exactly width * height colours; returning true alone is not
        // enough.
        px.assign(static_cast<size_t>(r.width * r.height), Color::Yellow());
        return true;
    });
    Texture2D shot(2, 2);
    shot.ReadPixels({0, 0, 2, 2}, 0, 0);
    EXPECT_EQ(shot.GetPixel(1, 1), Color::Yellow());

    // A back end answering with the wrong amount of pixels falls back rather than reading past its list.
    RenderTexture::SetPixelSource([](const RenderTexture*, Rect, std::vector<Color>& px) {
        // One colour for a 2x2 read that needs four. The yellow left by the first read must also
        // be gone, so the fallback really writes its pixels.
        px.assign(1, Color::Red());
        return true;
    });
    shot.ReadPixels({0, 0, 2, 2}, 0, 0);
    EXPECT_EQ(shot.GetPixel(1, 1), Color::Black());
}

TEST_F(Texture2DTest, RenderTexture_CreateRefusesEmptySizes) {
    RenderTexture ok(32, 16, 0), empty(0, 16, 0);
    EXPECT_TRUE(ok.Create());
    EXPECT_TRUE(ok.IsCreated());
    ok.Release();
    EXPECT_FALSE(ok.IsCreated());
    // The constructor accepts a zero width; it is Create that refuses it, so its result has to be
    // checked.
    EXPECT_FALSE(empty.Create());
    EXPECT_FALSE(empty.IsCreated());
}

TEST_F(Texture2DTest, Sprite_LoadsByNameAndIsSharedBetweenCallers) {
    WriteSprite("icons/Star", Pattern(6, 4));
    auto star = Sprite::Load("icons/Star");
    ASSERT_TRUE(star->texture);
    EXPECT_FALSE(star->isPlaceholder);
    EXPECT_EQ(star->rect, (Rect{0, 0, 6, 4}));
    EXPECT_EQ(star->pivot, Vector2(0.5f, 0.5f));
    EXPECT_EQ(star->name, "icons/Star");
    // This compares pointers: a second load returns the same sprite object, and loading the
    // texture by that name returns the one the sprite holds.
    EXPECT_EQ(Sprite::Load("icons/Star"), star);
    EXPECT_EQ(Texture2D::Load("icons/Star"), star->texture);
}

TEST_F(Texture2DTest, Sprite_MissingOrBrokenFilesGiveAStableColouredPlaceholder) {
    std::filesystem::create_directories(RenderAssets::SpritesFolder());
    // The file exists but does not decode, which must end in the same placeholder path as a file
    // that is absent.
    std::ofstream(RenderAssets::SpritesFolder() / "Broken.png") << "not a png";
    for (const char* name : {"Missing", "Broken"}) {
        auto s = Sprite::Load(name);
        ASSERT_TRUE(s && s->texture) << name;
        EXPECT_TRUE(s->isPlaceholder);
        EXPECT_EQ(s->texture->width(), 64);
        EXPECT_EQ(s->texture->GetPixel(10, 10).a, 1.f);
        EXPECT_EQ(Sprite::Load(name), s);
    }
    // Each name was loaded twice but logged once, because the second load came from the cache.
    EXPECT_EQ(tw.log().Count("placeholder"), 2);
    Color missing = Sprite::Load("Missing")->texture->GetPixel(32, 32);
    // Emptying the caches forces a new placeholder to be built, so an equal colour shows that it
    // does not vary from one build to the next.
    RenderAssets::ClearCaches();
    EXPECT_EQ(Sprite::Load("Missing")->texture->GetPixel(32, 32), missing);
    // Texture loading has no placeholder: a missing file gives null here, so callers must check.
    EXPECT_EQ(Texture2D::Load("Missing"), nullptr);
}

TEST_F(Texture2DTest, Sprite_MissingImagesAreDrawnAsShapesNeverAsBlankSquares) {
    struct Case {
        const char* name;
        PlaceholderShape shape;
        std::pair<int, int> solid;  // a pixel the shape covers
        std::pair<int, int> clear;  // a pixel inside the square that it leaves clear
    } cases[] = {
        {"UI/Coin", PlaceholderShape::Coin, {32, 32}, {3, 60}},
        {"icons/GoldCoinStack", PlaceholderShape::Coin, {32, 4}, {4, 4}},
        {"UI/Tick", PlaceholderShape::Tick, {26, 18}, {32, 56}},
        {"Checkmark", PlaceholderShape::Tick, {40, 34}, {10, 10}},
        {"UI/TaskBar_Incomplete", PlaceholderShape::Tile, {32, 32}, {0, 0}},
    };
    // The shape is chosen from the name, and a word inside a longer name counts:
    // "icons/GoldCoinStack" is still a coin. The two sample pixels then tell the drawn shape from
    // a filled square, as with that coin, opaque at (32, 4) on its lower edge but clear at (4, 4)
    // in the corner.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlaceholderShapeFor(c.name), c.shape);
        auto s = Sprite::Load(c.name);
        ASSERT_TRUE(s && s->isPlaceholder);
        EXPECT_EQ(s->texture->GetPixel(c.solid.first, c.solid.second).a, 1.f);
        EXPECT_EQ(s->texture->GetPixel(c.clear.first, c.clear.second).a, 0.f);
    }
    // The coin and the tick are light, so the image's own colour tints them.
    EXPECT_GT(Sprite::Load("UI/Coin")->texture->GetPixel(32, 32).r, 0.9f);
    EXPECT_GT(Sprite::Load("UI/Tick")->texture->GetPixel(26, 18).g, 0.9f);
}

}  // namespace
}  // namespace eng::test
