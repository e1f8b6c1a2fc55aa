/*
 * Checks the visible state of single widgets and the simulator's ways of reading and driving them.
 * Most tests build one widget under the shared canvas, step whole frames and read its public
 * state; the rich text test calls the parser alone and needs no world. Frame counts stand for time
 * at 60 frames a second, so 30 frames are half a second. Time scale and waypoint visibility are
 * global, so tests that change them set them back before ending.
 */
#include "engine/core/Reflection.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/LoadingIndicator.h"
#include "engine/ui/ParticleImage.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ShineEffect.h"
#include "engine/ui/Text.h"
#include "engine/ui/WaypointIndicator.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace eng::test {
namespace {

class WidgetState : public UiTest {
public:
    Canvas* hud = MakeCanvas("Hud");
};

TEST(RichText, TagsBecomeRunsAndBrokenTagsStayVisible) {
    struct Case {
        const char* input;
        const char* shown;
        size_t runs;
    };
    // Runs count stretches of visible text with one style, not tags: "Bold", " and " and "big"
    // make three, although "big" sits inside two tags. A tag that cannot be read stays as text
    // along with its closing tag and does not split the run, while an unclosed but valid tag is
    // still hidden.
    const Case cases[] = {
        {"plain", "plain", 1},
        {"Get <color=#FF0000>3</color> stars", "Get 3 stars", 3},
        {"<b>Bold</b> and <i><size=20>big</size></i>", "Bold and big", 3},
        {"<color=red>nested <b>bold</b></color>", "nested bold", 2},
        {"a < b", "a < b", 1},
        {"<color=#XYZ>bad</color>", "<color=#XYZ>bad</color>", 1},
        {"</b>stray close", "</b>stray close", 1},
        {"<color=blue>unclosed", "unclosed", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(StripRichText(c.input), c.shown);
        EXPECT_EQ(ParseRichText(c.input, Color::White()).size(), c.runs);
    }
    auto runs = ParseRichText("Get <color=#FF000080>3</color>", Color::White());
    // Nothing follows the closing tag, and no empty run is added for that. The last two colour
    // digits are alpha: hex 80 is 128 out of 255.
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[1].color, (Color{1.f, 0.f, 0.f, 128.f / 255.f}));
}

TEST_F(WidgetState, TextWrapsAndBestFitShrinksToTheRect) {
    RectTransform& rt = MakeRect("Label", hud->transform(), Vector2{0.f}, Vector2{100.f, 40.f});
    auto* t = rt.gameObject().AddComponent<Text>();
    t->fontSize = 20;  // 11 px per character, 23 px per line
    t->SetText("one two three");
    // "one two" takes 7 * 11 = 77 of the 100 pixels, and adding " three" would take 143. Two lines
    // need 46 pixels of height and the rect has 40, so the second is dropped.
    EXPECT_EQ(t->lines(), (std::vector<std::string>{"one two"}));  // truncated to the one line that fits
    t->verticalOverflow = VerticalWrapMode::Overflow;
    EXPECT_EQ(t->lines(), (std::vector<std::string>{"one two", "three"}));
    t->resizeTextForBestFit = true;
    t->resizeTextMinSize = 5;
    // The maximum is above the current size, so a result below 20 can come only from fitting the
    // text and not from this limit.
    t->resizeTextMaxSize = 30;
    int fitted = t->resolvedFontSize();
    EXPECT_LT(fitted, 20);
    auto lines = t->lines();
    EXPECT_LE(lines.size() * Text::LineHeight(fitted), 40.f);
}

TEST_F(WidgetState, SimulatorReadsTextActiveStateAndFeedsKeysAxesAndLook) {
    RectTransform& rt = MakeRect("Score", hud->transform(), Vector2{0.f}, Vector2{200.f, 50.f});
    rt.gameObject().AddComponent<Text>()->SetText("Score <color=#FFD700>12</color>");
    // The path goes by object names from the canvas down, and the text comes back as shown,
    // without its tags.
    EXPECT_EQ(sim.TextOf("Hud/Score"), "Score 12");
    EXPECT_EQ(sim.ActiveOf("Hud/Score"), true);
    rt.gameObject().SetActive(false);
    EXPECT_EQ(sim.ActiveOf("Hud/Score"), false);
    // An empty result means no such object, which a script can tell apart from an object that is
    // inactive.
    EXPECT_FALSE(sim.ActiveOf("Hud/Nothing").has_value());
    std::string error;
    // A refused action returns false and names the path in the error, so a failing script shows
    // which step was at fault.
    EXPECT_FALSE(sim.Press("Hud/Score", &error));
    EXPECT_NE(error.find("Hud/Score"), std::string::npos);
    EXPECT_FALSE(sim.Key("Spacebar", 0.f, &error));

    // With no hold time given, the key goes down in one frame and up in the next, so each edge is
    // checked right after its own frame.
    ASSERT_TRUE(sim.Key("Space"));
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));

    sim.Axis({0.5f, -1.f}, 0.1f);
    Frame();
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.5f);
    EXPECT_EQ(Input::GetAxis("Vertical"), -1.f);
    // The axis must fall back to zero by itself once its 0.1 s is over.
    RunUntilIdle();
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.f);

    sim.TouchLook({120.f, 0.f}, 0.1f);
    Vector2 moved{0.f};
    for (int i = 0; i < 20 && sim.busy(); ++i) {
        Frame();
        for (const Touch& t : Input::touches()) {
            // The look drag has to stay in the right half of the 1080 pixel wide screen.
            EXPECT_GT(t.position.x, 540.f);
            moved += t.deltaPosition;
        }
    }
    // The deltas are summed over all frames, so the total must match the request however many
    // frames it was split into.
    EXPECT_NEAR(moved.x, 120.f, 1e-3f);
}

TEST_F(WidgetState, ParticleImagePlaysEmitsAndStops) {
    RectTransform& rt = MakeRect("Coins", hud->transform(), Vector2{0.f}, Vector2{100.f});
    auto* p = rt.gameObject().AddComponent<ParticleImage>();
    // Plays from the moment it is added, without a call to Play().
    EXPECT_TRUE(p->isPlaying());
    p->emissionRate = 60.f;
    Frame(30);
    // 60 a second over 30 frames gives 30; the tolerance of one allows for rounding at the frame
    // edges.
    EXPECT_NEAR(p->particleCount(), 30, 1);
    p->Stop();
    // Stopping ends emission only. Particles already out live on, and the effect counts as playing
    // until the last is gone.
    EXPECT_FALSE(p->isEmitting());
    EXPECT_TRUE(p->isPlaying());
    Frame(61);
    EXPECT_EQ(p->particleCount(), 0);
    EXPECT_FALSE(p->isPlaying());
    // A burst works on a stopped effect too. The second one is cut at the limit: 5 + 5 becomes 6.
    p->Emit(5);
    EXPECT_EQ(p->particleCount(), 5);
    p->maxParticles = 6;
    p->Emit(5);
    EXPECT_EQ(p->particleCount(), 6);
}

TEST_F(WidgetState, LoadingIndicatorFillsFromTheFirstFrameInRealTimeAndNeverReachesFull) {
    Image* bar = MakeImage("Bar", hud->transform(), Vector2{0.f}, Vector2{100.f, 10.f});
    bar->type = ImageType::Filled;
    bar->SetFillAmount(0.f);
    auto* indicator = bar->gameObject().AddComponent<LoadingIndicator>();
    // No frame has run yet, so the fill must come from adding the component.
    EXPECT_GT(bar->fillAmount(), 0.f) << "an empty bar on the first frame reads as nothing happening";
    // A paused game still loads; the bar must not freeze with the time scale.
    Time::SetTimeScale(0.f);
    float before = bar->fillAmount();
    Frame(60);
    EXPECT_GT(bar->fillAmount(), before);
    // Two minutes of frames, long enough to show that the fill levels off at its limit.
    Frame(60 * 120);
    EXPECT_LE(bar->fillAmount(), indicator->maxFill);
    EXPECT_LT(bar->fillAmount(), 1.f) << "a full bar would claim the load is done";
    Time::SetTimeScale(1.f);
}

TEST_F(WidgetState, ShineSweepsOnceUnlessLooping) {
    auto* s = MakeImage("Badge", hud->transform(), Vector2{0.f}, Vector2{100.f})
                  ->gameObject()
                  .AddComponent<ShineEffect>();
    s->duration = 0.5f;
    s->Play();
    // 15 frames are 0.25 s, half of the sweep. The next 20 pass its end, where the location
    // returns to 0.
    Frame(15);
    EXPECT_NEAR(s->location(), 0.5f, 0.05f);
    Frame(20);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->location(), 0.f);
    s->loop = true;
    s->Play();
    // 40 frames outlast the 30 of one sweep, so still playing proves that it started again.
    Frame(40);
    EXPECT_TRUE(s->isPlaying());
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(WidgetState, WaypointIndicatorClampsToTheScreenAndHidesGlobally) {
    SceneObject* camObj = tw.world().CreateObject("Camera");
    camObj->tag = "MainCamera";
    camObj->AddComponent<Camera>();
    RectTransform& marker = MakeRect("Marker", hud->transform(), Vector2{0.f}, Vector2{40.f});
    SceneObject* goal = tw.world().CreateObject("Goal");
    // Straight ahead of the camera, so it projects to the middle of the screen, x = 540.
    goal->transform().SetPosition({0.f, 0.f, 10.f});
    auto* w = goal->AddComponent<WaypointIndicator>();
    w->indicator = Ref<RectTransform>(&marker);
    Frame();
    EXPECT_TRUE(w->visible());
    EXPECT_TRUE(w->onScreen());
    EXPECT_NEAR(w->screenPosition().x, 540.f, 0.5f);
    EXPECT_NEAR(marker.position().x, 540.f, 0.5f);
    // Behind the camera: pushed to the margin, never shown in the middle of the screen.
    goal->transform().SetPosition({5.f, 0.f, -10.f});
    Frame();
    EXPECT_FALSE(w->onScreen());
    Vector2 s = w->screenPosition();
    // The margin is 50 pixels, so the edges are 50 and 1030 across, 50 and 1870 up. Touching any
    // one is enough, as the test does not fix which side is chosen.
    EXPECT_TRUE(std::fabs(s.x - 50.f) < 0.5f || std::fabs(s.x - 1030.f) < 0.5f ||
                std::fabs(s.y - 50.f) < 0.5f || std::fabs(s.y - 1870.f) < 0.5f);
    // Static, so it acts on every indicator; the marker object itself is switched off at the next
    // frame. ShowAll() below also undoes it for later tests.
    WaypointIndicator::HideAll();
    Frame();
    EXPECT_FALSE(w->visible());
    EXPECT_FALSE(marker.gameObject().activeSelf());
    WaypointIndicator::ShowAll();
    Frame();
    EXPECT_TRUE(marker.gameObject().activeSelf());
}

TEST_F(WidgetState, ComponentsLoadFromTheirFieldTables) {
    const TypeInfo* info = TypeRegistry::Instance().Find("Image");
    ASSERT_NE(info, nullptr);
    SceneObject* o = tw.world().CreateObject("Loaded", &hud->transform());
    auto* img = static_cast<Image*>(o->AddComponentInstance(info->createComponent(), info));
    LoadContext ctx;
    // Defaults go in before the JSON, so fields the JSON leaves out still have a defined value.
    info->ApplyDefaults(img);
    info->Read(info->fromComponent(img),
               Json{{"fillAmount", 1.5}, {"imageType", "Filled"}, {"raycastTarget", false}}, ctx, "Image");
    EXPECT_TRUE(ctx.errors.empty());
    // A fill of 1.5 is clamped to 1 and not reported as an error.
    EXPECT_EQ(img->fillAmount(), 1.f);
    EXPECT_EQ(img->type, ImageType::Filled);
    EXPECT_FALSE(img->raycastTarget);
    const TypeInfo* rt = TypeRegistry::Instance().Find("RectTransform");
    ASSERT_NE(rt, nullptr);
    EXPECT_NE(rt->FindField("anchoredPosition"), nullptr);
    EXPECT_NE(TypeRegistry::Instance().Find("HorizontalLayoutGroup")->FindField("spacing"), nullptr);
}

}  // namespace
}  // namespace eng::test
