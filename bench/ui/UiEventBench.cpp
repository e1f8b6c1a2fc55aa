/*
 * Times one pass of UI event handling with ten moving touches over a HUD of 300 graphics. BuildHud
 * makes the canvas, the raycaster and the event system, and one world frame runs before the loop.
 * Each iteration then computes the touches from a frame counter, feeds them through the shared
 * InputState and calls Process directly, so the rest of the world's frame is not measured.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"

namespace {

using namespace eng;

// Anchors and pivot are all at the centre, so `pos` is the offset from the parent's centre to the
// child's centre.
RectTransform& Child(World& w, const std::string& name, Transform& parent, Vector2 pos, Vector2 size) {
    RectTransform& rt = RectTransform::Ensure(*w.CreateObject(name, &parent));
    rt.Set(Vector2{0.5f}, Vector2{0.5f}, pos, size, Vector2{0.5f});
    return rt;
}

// A HUD of 30 panels, each a background with a button, its label and seven icons: 300 graphics.
void BuildHud(World& w) {
    SceneObject* root = w.CreateObject("Hud");
    root->AddComponent<Canvas>();
    root->AddComponent<GraphicRaycaster>();
    w.CreateObject("EventSystem")->AddComponent<EventSystem>();
    for (int p = 0; p < 30; ++p) {
        // Four panels to a row, offset from the canvas centre: panel 29 is in column 1 of row 7,
        // at x = -405 + 270 = -135 and y = -850 + 1680 = 830.
        Vector2 at{-405.f + 270.f * float(p % 4), -850.f + 240.f * float(p / 4)};
        RectTransform& panel = Child(w, "Panel" + std::to_string(p), root->transform(), at, {250.f, 220.f});
        panel.gameObject().AddComponent<Image>();
        RectTransform& button = Child(w, "Button", panel, {0.f, 60.f}, {200.f, 80.f});
        button.gameObject().AddComponent<Image>();
        button.gameObject().AddComponent<Button>();
        RectTransform& label = Child(w, "Label", button, {0.f, 0.f}, {180.f, 60.f});
        label.gameObject().AddComponent<Text>()->SetText("Play");
        for (int i = 0; i < 7; ++i)
            Child(w, "Icon" + std::to_string(i), panel, {-90.f + 30.f * float(i), -50.f}, {28.f, 28.f})
                .gameObject()
                .AddComponent<Image>();
    }
}

void BM_EventSystemHud300Touches10(benchmark::State& state) {
    RegisterUiTypes();
    Screen::SetResolution(1080, 1920);
    InputState& in = InputState::Instance();
    // InputState is a singleton, so touches left by earlier code are cleared here, and this
    // benchmark's own are cleared at its end.
    in.Reset();
    World world;
    BuildHud(world);
    world.Frame(1.f / 60.f, 1.0 / 60.0);
    EventSystem* es = EventSystem::current();
    std::vector<Touch> touches(10);
    int frame = 0;
    for (auto _ : state) {
        // Each finger lives 20 frames: a press, moves across the HUD, a release; staggered so some start
        // and some end every frame.
        for (int i = 0; i < 10; ++i) {
            // Ages are two frames apart from finger to finger: on frame 0 finger 3 has age 6. Even
            // frames therefore have one finger at age 0, and odd frames one at age 19.
            int age = (frame + i * 2) % 20;
            Touch& t = touches[static_cast<size_t>(i)];
            t.fingerId = i;
            Vector2 start{60.f + 100.f * float(i), 200.f + 150.f * float(i)};
            // The path stays on the 1080 x 1920 screen: finger 9 starts at (960, 1550) and ends at
            // age 19 at (1074, 1607).
            Vector2 pos = start + Vector2{float(age) * 6.f, float(age) * 3.f};
            // Matches the change in position from one age to the next; a new press has not moved
            // yet.
            t.deltaPosition = age == 0 ? Vector2{0.f} : Vector2{6.f, 3.f};
            t.position = pos;
            t.phase = age == 0 ? TouchPhase::Began : age == 19 ? TouchPhase::Ended : TouchPhase::Moved;
        }
        // The order matters: the touches are set inside an input frame and committed before the
        // event system processes them.
        in.BeginFrame(1.f / 60.f);
        in.SetTouches(touches);
        in.Commit();
        es->Process();
        ++frame;
    }
    // 30 panels of 10 graphics each: background, button, label and seven icons. Update it if
    // BuildHud changes.
    state.counters["graphics"] = 300;
    in.Reset();
}
BENCHMARK(BM_EventSystemHud300Touches10)->Unit(benchmark::kMicrosecond);

}  // namespace
