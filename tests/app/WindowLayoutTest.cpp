/*
 * Draws the game's scenes in a hidden 540 by 960 window and judges the layout in two ways: by
 * rectangles worked out from the UI transforms, and by pixels read back from the drawn frame. A
 * test loads a scene, lets game time pass, draws, and then captures, in that order, because a
 * capture holds whatever was drawn last. Rectangles and captured pixels both count from the
 * bottom-left corner, so a point from one can be looked up in the other. Simulated ads appear in
 * the same window and are recognised by the colour of their tag.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/setup/AppSetup.h"
#include "app/setup/PlayerScenarioCommands.h"
#include "app/setup/ProgressScenarioCommands.h"
#include "engine/audio/AudioClip.h"
#include "engine/backend/desktop/DesktopBackend.h"
#include "engine/core/World.h"
#include "engine/platform/Device.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/AssetPaths.h"
#include "engine/scene/Resources.h"
#include "engine/sdk/AdOverlay.h"
#include "engine/sdk/AdsSdk.h"
#include "engine/sdk/FullScreenAd.h"
#include "engine/sdk/PlacedAd.h"
#include "engine/sdk/Sdk.h"
#include "engine/sdk/SdkSimulation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiGeometry.h"
#include "game/framework/EventManager.h"
#include "game/framework/OutlineSpecific.h"
#include "game/player/PlayerInteractionHandler.h"
#include "game/player/SelfieMode.h"
#include "game/progression/Task.h"
#include "game/progression/TaskData.h"
#include "game/progression/UITask.h"
#include "game/progression/UITaskBar.h"
#include "game/school/UI_Test_QNA.h"
#include "game/screens/UI_SelfieMode.h"
#include "tests/engine/sdk/SdkTestSupport.h"
#include "tests/support/TestWorld.h"

namespace app::test {
namespace {

/// The shipped scenes drawn in a hidden phone-shaped window; each test writes what it saw as a PNG
/// next to the build for a person to look at.
class WindowLayoutTest : public ::testing::Test {
protected:
    // The safe area below leaves 34 pixels free at the bottom and 960 - 34 - 880 = 46 at the top.
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 960;
    // A notch at the top and a home bar at the bottom, as on a phone.
    static constexpr eng::Rect kSafeArea{0.f, 34.f, 540.f, 880.f};

    void SetUp() override {
        // Skipping returns from SetUp at once, before there is a backend, and GoogleTest then
        // leaves out the test body but still calls TearDown.
        std::string why;
        if (!eng::DesktopDisplayAvailable(&why))
            GTEST_SKIP() << "window tests need a display (" << why << "); run them under xvfb-run";
        // SDL picks its audio driver when audio starts, so this is set before the backend is
        // created. The dummy driver needs no sound device.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        app::RegisterAllTypes();
        eng::Assets::SetRoot(HOMEDAY_ASSETS_DIR);
        eng::Resources::Clear();
        // The preferences file lives in the test world's data folder, so values stored by a test
        // do not land in a player's own file.
        eng::Preferences::Open(tw.dataDir() / eng::Preferences::kFileName);
        // A later run: the menu, not the first-run path.
        eng::Preferences::SetInt("isFirstLaunch", 0);
        eng::AudioClip::SetFolder(tw.dataDir() / "audio");
        eng::Device::Reset();
        eng::DesktopOptions o;
        o.hidden = true;
        backend = eng::CreateDesktopBackend(o);
        eng::BackendOptions b;
        b.windowWidth = kWidth;
        b.windowHeight = kHeight;
        // Game time does not follow this rate: Draw hands the world a fixed 1/60 s for each frame.
        b.fps = 1000;
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
        // window.
        ASSERT_TRUE(backend->Init(b));
        eng::Screen::SetSafeArea(kSafeArea);
    }
    void TearDown() override {
        eng::sdk::ShutdownSdks();
        // Null when SetUp skipped the test for want of a display.
        if (backend) backend->Shutdown();
        eng::RenderTexture::SetActive(nullptr);
        // The calls around this one act on static state, which would otherwise carry over into the
        // next test in the same process.
        eng::Screen::Reset();
        eng::Preferences::Close();
        eng::AudioClip::ClearCache();
        eng::Resources::Clear();
    }

    // Each pass handles window events, runs a world frame with rendering as its callback, and ends
    // the frame. Time moves by 1/60 s a pass however long the pass really takes, so Draw(200)
    // covers about 3.3 seconds of game time.
    void Draw(int frames = 3) {
        for (int i = 0; i < frames; ++i) {
            backend->PumpEvents(tw.world());
            _now += 1.0 / 60.0;
            tw.world().Frame(1.f / 60.f, _now, [&] { backend->Render(tw.world()); });
            backend->EndFrame();
        }
    }

    /// The screen as drawn, also written to the build's screenshots folder under `name`.
    eng::Texture2D Capture(const std::string& name) {
        eng::Texture2D shot(kWidth, kHeight);
        // With no render texture active, ReadPixels reads the window itself and not a texture that
        // some earlier drawing left selected.
        eng::RenderTexture::SetActive(nullptr);
        shot.ReadPixels({0.f, 0.f, static_cast<float>(kWidth), static_cast<float>(kHeight)}, 0, 0);
        std::filesystem::create_directories(HOMEDAY_SCREENSHOTS_DIR);
        auto png = shot.EncodeToPNG();
        // Opening the stream replaces a file of the same name, so a name captured twice in a run,
        // such as "ad_closed", keeps the later picture.
        std::ofstream(std::filesystem::path(HOMEDAY_SCREENSHOTS_DIR) / (name + ".png"), std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        return shot;
    }

    /// Screen rectangle of a UI element, origin bottom-left.
    eng::Rect ScreenRect(const std::string& path) {
        // A function that returns a value cannot use ASSERT, so a missing object records a failure
        // here and gives an empty rectangle, which Inside then rejects as well.
        eng::SceneObject* o = tw.Find(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? ScreenRect(*o) : eng::Rect{};
    }
    static eng::Rect ScreenRect(const eng::SceneObject& o) {
        auto* rt = dynamic_cast<const eng::RectTransform*>(&o.transform());
        if (!rt) return {};
        // Corners 0 and 2 are the lower-left and upper-right ones, so their difference is the
        // width and height. An object without a RectTransform has already returned an empty
        // rectangle.
        auto c = rt->GetWorldCorners();
        const eng::Camera* cam = eng::UiGeometry::CameraFor(o);
        eng::Vector2 lo = eng::UiGeometry::WorldToScreen(c[0], cam),
                     hi = eng::UiGeometry::WorldToScreen(c[2], cam);
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }

    // Allows half a pixel for rounding on each side: against kSafeArea a bottom edge at 33.5
    // passes and one at 33.4 does not. An inner rectangle with no width or height is never inside,
    // so a missing or collapsed element cannot pass.
    static bool Inside(const eng::Rect& inner, const eng::Rect& outer) {
        constexpr float e = 0.5f;
        return inner.width > 0.f && inner.height > 0.f && inner.x >= outer.x - e && inner.y >= outer.y - e &&
               inner.x + inner.width <= outer.x + outer.width + e &&
               inner.y + inner.height <= outer.y + outer.height + e;
    }

    /// Every active button under `root`.
    std::vector<std::string> ButtonsUnder(const std::string& root) {
        std::vector<std::string> paths;
        eng::SceneObject* r = tw.Find(root);
        EXPECT_NE(r, nullptr) << root;
        if (r)
            for (eng::Button* b : r->GetComponentsInChildren<eng::Button>())
                paths.push_back(root + PathBelow(*r, b->gameObject()));
        // An empty list must fail here, because ExpectInside would loop over nothing and pass.
        EXPECT_FALSE(paths.empty()) << root;
        return paths;
    }

    /// Each control lies inside `area`, and so does its label.
    void ExpectInside(const std::vector<std::string>& controls, const eng::Rect& area) {
        for (const std::string& path : controls) {
            eng::SceneObject* o = tw.Find(path);
            // This leaves ExpectInside, not the calling test: the remaining controls go unchecked,
            // but the failure is recorded.
            ASSERT_NE(o, nullptr) << path;
            eng::Rect rect = ScreenRect(path);
            EXPECT_TRUE(Inside(rect, area))
                << path << " at " << rect.x << "," << rect.y << " " << rect.width << "x" << rect.height;
            // The label is the first Text found on or below the control, and it is held against
            // the control's own rectangle, not against the area. A control without a Text is
            // judged by its rectangle alone.
            if (eng::Text* label = o->GetComponentInChildren<eng::Text>()) {
                EXPECT_TRUE(Inside(ScreenRect(path + PathBelow(*o, label->gameObject())), rect))
                    << path << " label";
            }
        }
    }

    // Climbs from the object to the root and puts each name in front of the path, so Icon under
    // Cash gives "/Cash/Icon" below their common root. The root itself gives an empty string,
    // which makes a label sitting on the control resolve to the control's own path.
    static std::string PathBelow(const eng::SceneObject& root, const eng::SceneObject& o) {
        std::string path;
        for (const eng::SceneObject* at = &o; at && at != &root;
             at = at->transform().parent() ? &at->transform().parent()->gameObject() : nullptr)
            path = "/" + at->name + path;
        return path;
    }

    // The weights add up to 1, so white gives 1 and black gives 0. The colour channels are used as
    // they are, with no gamma conversion.
    static float Luminance(eng::Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }
    // Runs from 1 for equal luminance to 1.05 / 0.05 = 21 for white on black, and the order of the
    // two colours does not matter. The added 0.05 keeps the divisor above zero.
    static float Contrast(eng::Color a, eng::Color b) {
        float la = Luminance(a), lb = Luminance(b);
        return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
    }
    // Fractions are cut off, so (37.5, 61.5) reads pixel (37, 61). The point must lie within the
    // captured window.
    static eng::Color At(const eng::Texture2D& shot, eng::Vector2 p) {
        return shot.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }

    eng::test::TestWorld tw;
    // Declared after the test world, so it is destroyed before it; TearDown has shut it down by
    // then.
    std::unique_ptr<eng::Backend> backend;

private:
    // The clock passed to each drawn frame. It runs on from one Draw call to the next, and
    // stepping the test world does not move it.
    double _now = 0.0;
};

TEST_F(WindowLayoutTest, Launch_FirstFrameShowsTheTitleAndAProgressBarRatherThanOneColour) {
    ASSERT_TRUE(tw.LoadScene(0));
    // One frame and not the default three, since the test is about the very first picture a player
    // gets.
    Draw(1);
    eng::Texture2D shot = Capture("launch_first_frame");
    eng::Color first = shot.GetPixel(0, 0);
    int differing = 0;
    // Looks at every fourth pixel each way, 135 by 240 = 32400 samples, and compares each with the
    // corner pixel. More than 50 that stand out are enough to rule out a flat colour.
    for (int y = 0; y < kHeight; y += 4)
        for (int x = 0; x < kWidth; x += 4)
            if (Contrast(shot.GetPixel(x, y), first) > 1.2f) ++differing;
    EXPECT_GT(differing, 50) << "the first frame at launch is one flat colour";
    // The bar has visibly started, so the wait reads as progress from the start.
    eng::Rect bar = ScreenRect("BootCanvas/LoadingBar");
    // Both samples are at half the bar's height, 2 pixels in from its ends. A bar that is wholly
    // empty or wholly full would give the same green at both and fail.
    eng::Color start = At(shot, {bar.x + 2.f, bar.y + bar.height / 2.f});
    eng::Color end = At(shot, {bar.x + bar.width - 2.f, bar.y + bar.height / 2.f});
    EXPECT_GT(start.g - end.g, 0.2f) << "the filled start of the bar looks like its empty end";
}

TEST_F(WindowLayoutTest, MainMenu_ButtonsAndCoinBoxSitInsideTheSafeAreaAndShowTheirContents) {
    ASSERT_TRUE(tw.LoadScene(2));
    Draw();
    eng::Texture2D shot = Capture("main_menu");
    ExpectInside(ButtonsUnder("MenuCanvas/SafeArea"), kSafeArea);

    const std::string cash = "MenuCanvas/SafeArea/Cash";
    eng::Rect box = ScreenRect(cash);
    EXPECT_TRUE(Inside(box, kSafeArea));
    EXPECT_TRUE(Inside(ScreenRect(cash + "/Icon"), box));
    EXPECT_EQ(tw.input().TextOf(cash), "10") << "a fresh install's coins";
    // The coin is drawn round: its corner shows the box behind it, its middle the coin's gold.
    eng::Rect icon = ScreenRect(cash + "/Icon");
    eng::Color middle = At(shot, {icon.x + icon.width / 2.f, icon.y + icon.height / 2.f});
    eng::Color corner = At(shot, {icon.x + 1.f, icon.y + 1.f});
    EXPECT_GT(middle.r, 0.8f);
    EXPECT_GT(Contrast(middle, corner), 1.4f) << "a square would fill its corner too";
}

TEST_F(WindowLayoutTest, SettingsPanel_IsOpaqueAndItsControlsFitTheScreen) {
    ASSERT_TRUE(tw.LoadScene(2));
    std::string error;
    ASSERT_TRUE(tw.input().Press("MenuCanvas/SafeArea/SettingsBtn", &error)) << error;
    // The press plays out over stepped frames, so it has to finish before drawing, or the capture
    // could show the menu without its panel.
    tw.StepUntilInputDone();
    Draw();
    eng::Texture2D shot = Capture("settings_panel");
    const std::string panel = "MenuCanvas/SafeArea/UI_SettingsPanel";
    ExpectInside(ButtonsUnder(panel), kSafeArea);
    // Just inside the window's corner nothing of the menu behind may show through.
    eng::Rect window = ScreenRect(panel + "/Window");
    eng::Color seen = At(shot, {window.x + 3.f, window.y + 3.f});
    auto* image = tw.Find(panel + "/Window")->GetComponent<eng::Image>();
    ASSERT_NE(image, nullptr);
    // Full alpha alone does not prove what reached the screen, so the drawn pixel is also compared
    // with the image's colour, to within 0.01 a channel.
    EXPECT_FLOAT_EQ(image->color.a, 1.f);
    EXPECT_NEAR(seen.r, image->color.r, 0.01f);
    EXPECT_NEAR(seen.g, image->color.g, 0.01f);
    EXPECT_NEAR(seen.b, image->color.b, 0.01f);
}

TEST_F(WindowLayoutTest, Hud_UseAndDropButtonsReadOnLightAndDarkSurfaces) {
    // Done before the scene is loaded, so the seeded state is already there when its objects
    // start.
    app::SeedReturningPlayer();
    ASSERT_TRUE(tw.LoadScene(3));
    // Past the opening fade from black.
    tw.StepSeconds(4.f);
    // Both buttons up at once, as when an item in hand faces another; nothing here hides them again.
    for (auto* handler : tw.world().FindObjectsOfType<game::PlayerInteractionHandler>())
        handler->SetEnabled(false);
    const std::string buttons = "ScreenSpaceCanvas/SafeArea/HUD/InteractionBtns";
    for (const char* b : {"/InteractBtn", "/DropBtn"})
        tw.Find(buttons + b)->SetActive(true);
    eng::Camera* camera = eng::Camera::main();
    ASSERT_NE(camera, nullptr);
    struct Surface {
        const char* name;
        eng::Color colour;
    } surfaces[] = {{"light", {0.92f, 0.9f, 0.85f, 1.f}}, {"dark", {0.06f, 0.05f, 0.05f, 1.f}}};
    for (const auto& s : surfaces) {
        SCOPED_TRACE(s.name);
        // Nothing but the surface's colour behind the HUD.
        camera->cullingMask = 0;
        camera->clearFlags = eng::CameraClearFlags::SolidColor;
        camera->backgroundColor = s.colour;
        Draw();
        eng::Texture2D shot = Capture(std::string("hud_on_") + s.name + "_surface");
        // The day's first card makes room for every step of its task, each row within the card.
        auto rows = tw.world().FindObjectsOfType<game::UITaskBar>();
        EXPECT_EQ(rows.size(), 3u);
        for (game::UITaskBar* row : rows) {
            const eng::SceneObject& r = row->gameObject();
            // The row's grandparent is the viewport, and the viewport's parent is the card. A
            // change in the nesting of the task card has to be followed here.
            const eng::Transform& viewport = *r.transform().parent()->parent();
            EXPECT_TRUE(Inside(ScreenRect(r), ScreenRect(viewport.gameObject()))) << "inside its viewport";
            EXPECT_TRUE(Inside(ScreenRect(r), ScreenRect(viewport.parent()->gameObject())))
                << "inside its card";
        }
        ExpectInside({buttons + "/InteractBtn", buttons + "/DropBtn"}, kSafeArea);
        for (const char* b : {"/InteractBtn", "/DropBtn"}) {
            eng::Rect rect = ScreenRect(buttons + b);
            // Below the label, where the button's own backing shows.
            eng::Color backing = At(shot, {rect.x + rect.width / 2.f, rect.y + 8.f});
            auto* label = tw.Find(buttons + b + "/Label")->GetComponent<eng::Text>();
            // Measured on both surfaces because a see-through backing takes on some of the colour
            // behind it, and could be readable on one and not on the other.
            EXPECT_GT(Contrast(backing, label->color), 3.f) << b;
        }
    }
}

TEST_F(WindowLayoutTest, Hud_TwoTaskCardsShowEveryStepAndNeverOverlap) {
    app::SeedReturningPlayer();
    ASSERT_TRUE(tw.LoadScene(3));
    tw.StepSeconds(4.f);
    // A second, longer task comes in while the day's first one is still open.
    auto task = std::make_shared<game::Task>();
    task->taskTitle = "Tidy the room";
    task->taskClass = "Chores";
    for (const char* step : {"Pick up the ball", "Shelve the book", "Water the plant", "Open the window"}) {
        auto s = std::make_shared<game::TaskData>();
        s->taskString = step;
        task->taskData.push_back(s);
    }
    // The test builds no card itself: it raises the event and afterwards looks for the UITask
    // objects that exist in the world.
    game::EventManager::Tasks::OnTaskActivated.Raise(task);
    // Past every row's slide-in.
    tw.StepSeconds(3.f);
    Draw();
    Capture("hud_two_task_cards");

    auto cards = tw.world().FindObjectsOfType<game::UITask>();
    ASSERT_EQ(cards.size(), 2u);
    const eng::Rect screen{0.f, 0.f, static_cast<float>(kWidth), static_cast<float>(kHeight)};
    // The panel that holds the cards is two levels above a card, and either card leads to it.
    const eng::Rect container =
        ScreenRect(cards[0]->gameObject().transform().parent()->parent()->gameObject());
    size_t rows = 0;
    for (game::UITask* card : cards) {
        const eng::Rect c = ScreenRect(card->gameObject());
        EXPECT_TRUE(Inside(c, container)) << card->_task->taskTitle << ": within the panel";
        EXPECT_TRUE(Inside(c, screen)) << card->_task->taskTitle << ": on screen";
        for (const auto& bar : card->instantiatedBars) {
            ASSERT_NE(bar.Get(), nullptr);
            EXPECT_TRUE(Inside(ScreenRect(*bar.Get()), c)) << card->_task->taskTitle << ": every row shows";
            ++rows;
        }
    }
    // The second task brings four steps. The total is taken from the task data, so the day's first
    // task can change its number of steps without breaking the check.
    EXPECT_EQ(rows, cards[0]->_task->taskData.size() + cards[1]->_task->taskData.size());
    // Measures both cards afresh on each call, so it can be asked again once a finished step has
    // moved them. Only the vertical extent counts; cards that just touch are still apart.
    auto apart = [&] {
        const eng::Rect a = ScreenRect(cards[0]->gameObject()), b = ScreenRect(cards[1]->gameObject());
        return a.y >= b.y + b.height || b.y >= a.y + a.height;
    };
    EXPECT_TRUE(apart()) << "one card above the other, not on it";

    // A finished row scrolls away and its card sheds the room, still clear of the other card.
    game::EventManager::Tasks::OnTaskStepCompleted.Raise(task, task->taskData[0]);
    tw.StepSeconds(1.5f);
    Draw();
    Capture("hud_two_task_cards_after_a_step");
    // The search promises no order, so the card is picked by the task it shows.
    game::UITask* longer = cards[0]->_task == task ? cards[0] : cards[1];
    const eng::Rect c = ScreenRect(longer->gameObject());
    EXPECT_FALSE(Inside(ScreenRect(*longer->instantiatedBars[0].Get()), c))
        << "the finished row scrolled out";
    // The finished row is still in the list at index 0, outside the card, so the check starts at
    // row 1.
    for (size_t i = 1; i < longer->instantiatedBars.size(); ++i)
        EXPECT_TRUE(Inside(ScreenRect(*longer->instantiatedBars[i].Get()), c)) << "row " << i << " shows";
    // A scrolled-away row would leave a band a whole row high (about 46 px here) below the last one.
    const eng::Rect last = ScreenRect(*longer->instantiatedBars.back().Get());
    // The gap runs from the card's bottom edge to that of its last row. A limit of 15 pixels
    // leaves room for padding but is well short of a 46-pixel row.
    EXPECT_LT(last.y - c.y, 15.f) << "no blank band below the rows";
    EXPECT_TRUE(apart());
}

TEST_F(WindowLayoutTest, Backyard_TheSlingshotShowsItsOutlineInTheWindow) {
    app::SeedReturningPlayer();
    ASSERT_TRUE(tw.LoadScene(3));
    tw.StepSeconds(4.f);
    // Puts the player 1.8 units along z from the point it is then turned to face, which is 0.75
    // above the ground.
    ASSERT_TRUE(game::TeleportPlayer(tw.world(), {4.f, 0.f, -1.2f}));
    ASSERT_TRUE(game::AimPlayerAt(tw.world(), {4.f, 0.75f, -3.f}));
    auto* outline = tw.Find("Level/Home/Bakyard/Slingshot")->GetComponent<game::OutlineSpecific>();
    ASSERT_NE(outline, nullptr);
    // Read from the component, so the pixel count follows if the outline's colour is changed.
    const eng::Color gold = outline->OutlineColor();
    // Pixels of the outline's colour around the slingshot, below the task card and above the buttons.
    auto outlinePixels = [&](const eng::Texture2D& shot) {
        int n = 0;
        // The region is 240 by 420 pixels. Each channel may be off by just under 0.08, which lets
        // slightly blended outline pixels count too.
        for (int y = 200; y < 620; ++y)
            for (int x = 150; x < 390; ++x) {
                eng::Color c = shot.GetPixel(x, y);
                n += std::fabs(c.r - gold.r) < 0.08f && std::fabs(c.g - gold.g) < 0.08f &&
                     std::fabs(c.b - gold.b) < 0.08f;
            }
        return n;
    };
    Draw();
    int lit = outlinePixels(Capture("backyard_slingshot_outline"));
    EXPECT_GT(lit, 300) << "the outline is drawn";
    outline->SetEnabled(false);
    Draw();
    // The limit is relative because a few pixels of the scene may happen to have the outline's
    // colour: with 400 lit pixels before, fewer than 20 may remain.
    EXPECT_LT(outlinePixels(Capture("backyard_slingshot_no_outline")), lit / 20)
        << "and goes with its component";
}

TEST_F(WindowLayoutTest, Selfie_ThePanelShowsTheCapturedPictureOfThePlayer) {
    app::SeedReturningPlayer();
    ASSERT_TRUE(tw.LoadScene(3));
    tw.StepSeconds(4.f);
    ASSERT_TRUE(game::TeleportPlayer(tw.world(), {7.f, 0.f, 4.f}));
    ASSERT_TRUE(game::AimPlayerAt(tw.world(), {7.f, 1.2f, 8.f}));
    Draw();
    game::SelfieMode* mode = game::SelfieMode::Instance();
    ASSERT_NE(mode, nullptr);
    mode->SetupSelfie();
    ASSERT_TRUE(game::SelfieMode::isSelfieOpen);
    Draw();
    auto* panel = tw.world().FindObjectOfType<game::UI_SelfieMode>();
    ASSERT_NE(panel, nullptr);
    panel->CaptureSelfie();
    // About 3.3 seconds of frames, so that the picture has been taken and the results are on
    // screen before either is looked at.
    Draw(200);
    const std::shared_ptr<eng::Texture2D> picture = panel->picture();
    ASSERT_NE(picture, nullptr);
    // The model stands in the middle of the picture; its clothes and skin are not the sky colour.
    const eng::Color sky = picture->GetPixel(2, picture->height() - 3);
    // The sky sample above is two pixels in from the left and in the third row from the top, away
    // from the middle where the player stands.
    int differ = 0;
    // Covers the middle third of the width and the middle half of the height, a sixth of the
    // picture. The limit of a fortieth of the picture is therefore about 15 percent of the region
    // searched.
    for (int y = picture->height() / 4; y < picture->height() * 3 / 4; ++y)
        for (int x = picture->width() / 3; x < picture->width() * 2 / 3; ++x) {
            eng::Color c = picture->GetPixel(x, y);
            differ += std::fabs(c.r - sky.r) + std::fabs(c.g - sky.g) + std::fabs(c.b - sky.b) > 0.15f;
        }
    EXPECT_GT(differ, picture->width() * picture->height() / 40) << "the picture shows more than one colour";
    const eng::Texture2D shot = Capture("selfie_results");
    const eng::Rect photo = ScreenRect("ScreenSpaceCanvas/SafeArea/UI_SelfieMode/Results/Photo");
    const eng::Color centre = shot.GetPixel(static_cast<int>(photo.x + photo.width / 2),
                                            static_cast<int>(photo.y + photo.height / 2));
    // Taken 20 pixels to the left of the photo and 10 above its lower edge, so it lies beside the
    // picture and shows what is behind it.
    const eng::Color backdrop = shot.GetPixel(static_cast<int>(photo.x) - 20, static_cast<int>(photo.y + 10));
    EXPECT_GT(std::fabs(centre.r - backdrop.r) + std::fabs(centre.g - backdrop.g) +
                  std::fabs(centre.b - backdrop.b),
              0.1f)
        << "the photo is drawn over the dark results backdrop";
}

/// A full-screen ad of type T, loaded through the stand-in SDK; null when it did not fill.
template <class T>
std::shared_ptr<T> LoadFullScreenAd(void (*load)(
    const std::string&, std::function<void(std::shared_ptr<T>, std::optional<eng::sdk::AdError>)>)) {
    std::mutex m;
    std::shared_ptr<T> ad;
    // The callback writes to locals by reference, so the function must not return before the SDK
    // is idle. The mutex covers a callback that arrives on another thread, and is taken again for
    // the final read. The error is dropped; a failed load shows as a null ad, which the callers
    // assert on.
    load("window-test", [&](std::shared_ptr<T> a, std::optional<eng::sdk::AdError>) {
        std::lock_guard lock(m);
        ad = std::move(a);
    });
    EXPECT_TRUE(eng::sdk::AdsSdk::WaitIdle());
    std::lock_guard lock(m);
    return ad;
}

// The ads' "Ad" tag is this yellow; nothing else on an ad is.
bool IsAdTagYellow(eng::Color c) {
    // The upper limit on green shuts out pure yellow, the lower one orange and red, and the limit
    // on blue shuts out white.
    return c.r > 0.9f && c.g > 0.7f && c.g < 0.9f && c.b < 0.2f;
}

TEST_F(WindowLayoutTest, StandInFullScreenAds_ShowTheirTagCountdownAndTheTimeLeftToAReward) {
    app::SeedReturningPlayer();
    ASSERT_TRUE(tw.LoadScene(3));
    tw.StepSeconds(4.f);
    auto sim = eng::test::FastSimulation();
    // Set before the ad is loaded. The picture is taken two seconds after the ad is shown, so with
    // 15 seconds to run there is still time left to count down.
    sim.formats[eng::sdk::AdFormat::Rewarded].adLength = 15.f;
    eng::sdk::SdkSimulation::Set(sim);
    // Keeps each ad up until the explicit Close in the loop; the setting is static, so it is
    // switched back on at the end.
    eng::sdk::AdOverlay::SetAutoClose(false);
    // Phone points are 1.5 pixels in this window; the tag sits 12 points in from the top-left corner.
    const eng::Vector2 tag{18.f + 3.f, kHeight - 18.f - 12.f};
    // In bottom-left coordinates this is (270, 849): centred, 111 pixels or 74 points below the
    // top edge.
    const eng::Vector2 rewardPill{kWidth / 2.f, kHeight - 78.f - 33.f};
    struct Case {
        const char* shot;
        bool rewarded;
    } cases[] = {{"ad_interstitial", false}, {"ad_rewarded", true}};
    // Holds the same spot from both ads, the interstitial at 0 and the rewarded one at 1. The
    // interstitial has no reward to wait for, so it serves as the plain background to compare
    // with.
    eng::Color pill[2];
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].shot);
        std::shared_ptr<eng::sdk::FullScreenAd> ad;
        if (cases[i].rewarded) {
            auto r = LoadFullScreenAd<eng::sdk::RewardedAd>(&eng::sdk::RewardedAd::Load);
            ASSERT_TRUE(r);
            r->Show([](eng::sdk::Reward) {});
            ad = r;
        } else {
            auto r = LoadFullScreenAd<eng::sdk::InterstitialAd>(&eng::sdk::InterstitialAd::Load);
            ASSERT_TRUE(r);
            r->Show();
            ad = r;
        }
        ASSERT_TRUE(eng::sdk::AdOverlay::showing());
        tw.StepSeconds(2.f);
        Draw();
        eng::Texture2D shot = Capture(cases[i].shot);
        EXPECT_TRUE(IsAdTagYellow(At(shot, tag))) << At(shot, tag).r << "," << At(shot, tag).g;
        pill[i] = At(shot, rewardPill);
        // Closed on each pass so that the next ad starts on a clear screen, and drawn once more to
        // show that the tag goes too.
        eng::sdk::AdOverlay::Close();
        Draw();
        EXPECT_FALSE(IsAdTagYellow(At(Capture("ad_closed"), tag))) << "the closed ad left its tag behind";
    }
    EXPECT_GT(Contrast(pill[0], pill[1]), 1.3f) << "the rewarded ad shows no time left to its reward";
    eng::sdk::AdOverlay::SetAutoClose(true);
}

TEST_F(WindowLayoutTest, StandInBanners_SitInTheirScreenPlacesWithTheirTag) {
    ASSERT_TRUE(tw.LoadScene(2));
    eng::sdk::SdkSimulation::Set(eng::test::FastSimulation());
    auto banner = eng::sdk::BannerView::Create("window-banner", eng::sdk::AdSize::Banner(),
                                               eng::sdk::AdPosition::Bottom);
    auto square = eng::sdk::BannerView::Create("window-square", eng::sdk::AdSize::MediumRectangle(),
                                               eng::sdk::AdPosition::Center);
    banner->LoadAd();
    square->LoadAd();
    ASSERT_TRUE(eng::sdk::AdsSdk::WaitIdle());
    Draw();
    eng::Texture2D shot = Capture("ad_banners");
    // Each box is its size in points, 1.5 pixels each; the tag is 3 points in from the top-left corner.
    struct Place {
        const char* name;
        // Counted downwards from the window's top-left corner, unlike ScreenRect. The banner's 480
        // by 75 pixels put it at (30, 885), and the square's 450 by 375 at (45, 292.5).
        eng::Vector2 topLeft;
    } places[] = {{"banner", {(kWidth - 480.f) / 2.f, kHeight - 75.f}},
                  {"square banner", {(kWidth - 450.f) / 2.f, (kHeight - 375.f) / 2.f}}};
    for (const auto& p : places) {
        // Goes 4.5 pixels (3 points) in to the tag's corner, then 3 across and 9 down to land on
        // the tag, and flips y for the capture. For the banner that is (37.5, 960 - 898.5) =
        // (37.5, 61.5).
        eng::Vector2 at{p.topLeft.x + 4.5f + 3.f, kHeight - (p.topLeft.y + 4.5f + 9.f)};
        EXPECT_TRUE(IsAdTagYellow(At(shot, at))) << p.name;
    }
    banner->Hide();
    Draw();
    // The same spot as in the loop, with the offsets added up: 4.5 + 3 = 7.5 and 4.5 + 9 = 13.5.
    eng::Vector2 bannerTag{places[0].topLeft.x + 7.5f, kHeight - (places[0].topLeft.y + 13.5f)};
    EXPECT_FALSE(IsAdTagYellow(At(Capture("ad_banner_hidden"), bannerTag))) << "a hidden banner is drawn";
}

// The game asks for a 320x50-point banner at the top right; on a phone that is nearly the whole width,
// so whatever sits along the top of the HUD, and the class test's question card, must start below it.
TEST_F(WindowLayoutTest, StandInTopBanner_LeavesTheHudsTopControlsAndTheQuestionCardInSight) {
    // No notch: the safe area's top is the banner's top, the tightest case.
    const eng::Rect screen{0.f, 0.f, static_cast<float>(kWidth), static_cast<float>(kHeight)};
    eng::Screen::SetSafeArea(screen);
    app::SeedReturningPlayer();
    ASSERT_TRUE(tw.LoadScene(3));
    tw.StepSeconds(4.f);
    eng::sdk::SdkSimulation::Set(eng::test::FastSimulation());
    auto banner = eng::sdk::BannerView::Create("window-top-banner", eng::sdk::AdSize::Banner(),
                                               eng::sdk::AdPosition::TopRight);
    banner->LoadAd();
    ASSERT_TRUE(eng::sdk::AdsSdk::WaitIdle());
    const std::string hud = "ScreenSpaceCanvas/SafeArea/HUD";
    // The button the customisation tutorial points at on Day 2.
    tw.Find(hud + "/TopLeft/CustomizationBtn")->SetActive(true);
    Draw();
    eng::Texture2D shot = Capture("hud_below_top_banner");
    // 1.5 pixels a point, from the top-right corner; origin bottom-left like the UI rectangles.
    const eng::Rect box{kWidth - 480.f, kHeight - 75.f, 480.f, 75.f};
    // The box spans x 60 to 540 and y 885 to 960, and the tag is sampled at (67.5, 946.5). This
    // one is fatal because without a banner there the checks below would prove nothing.
    ASSERT_TRUE(IsAdTagYellow(At(shot, {box.x + 7.5f, kHeight - 13.5f})))
        << "the banner is where the box says";
    const auto clearOfBanner = [&](const std::string& path) {
        const eng::Rect r = ScreenRect(path);
        // A control is clear when it lies to the right of the box, to its left or below it. There
        // is no case for above, since the box reaches the top of the screen.
        EXPECT_TRUE(r.x >= box.x + box.width || r.x + r.width <= box.x || r.y + r.height <= box.y)
            << path << " reaches " << r.y + r.height << ", the banner starts at " << box.y;
    };
    std::vector<std::string> top;
    for (const char* c : {"/TopLeft/PauseBtn", "/TopLeft/ShopBtn", "/TopLeft/CustomizationBtn",
                          "/TopLeft/BuildModeBtn", "/TopLeft/TaskBtn", "/XpBar", "/Cash", "/DayProgress"})
        top.push_back(hud + c);
    for (const std::string& path : top)
        clearOfBanner(path);
    // Held against the whole screen, because this test has widened the safe area to match it.
    ExpectInside(top, screen);

    auto opened =
        game::EventManager::UI::OpenPanel.Raise(game::UIPanels::UI_Test_QNA, game::CanvasType::ScreenSpace);
    // Two conditions in one: the event must have given a result at all, and that result must be a
    // panel that is not null.
    ASSERT_TRUE(opened && *opened);
    auto* qna = (*opened)->GetComponent<game::UI_Test_QNA>();
    ASSERT_NE(qna, nullptr);
    qna->ShowQuestion("7 + 5 = ?");
    tw.StepSeconds(1.5f);
    Draw();
    Capture("class_test_question_below_top_banner");
    const std::string card = "ScreenSpaceCanvas/SafeArea/UI_Test_QNA/Question";
    clearOfBanner(card);
    ExpectInside({card}, screen);
}

}  // namespace
}  // namespace app::test
