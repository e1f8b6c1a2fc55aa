// Frame rate of a busy scene through the real window and GL path (run under xvfb-run with llvmpipe).
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/setup/AppSetup.h"
#include "bench/desktop/BenchWindow.h"
#include "bench/desktop/FrameReplay.h"
#include "engine/backend/desktop/FrameCapture.h"
#include "engine/core/CoreTypes.h"
#include "engine/core/Format.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Screen.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/AssetPaths.h"
#include "engine/scene/SceneManager.h"
#include "engine/sdk/Sdk.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using namespace eng;

// Peak resident set of this process in MB, as the kernel counts it.
double PeakMegabytes() {
    // Linux lists the peak as a line such as "VmHWM:   204800 kB". Dropping the six characters of
    // the label leaves a number that stod reads past the spaces and up to the unit, and 204800 /
    // 1024 gives 200. Without such a line the result is 0.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0.0;
}

// The camera, sun, grid, scale and colours here are repeated by hand in
// BM_Baseline_2000PrimitivesInstanced. Change both together, or the two benchmarks no longer draw
// the same picture.
void BuildScene(World& world, bool withUi) {
    SceneObject* cam = world.CreateObject("Camera");
    cam->transform().SetPosition({0.f, 12.f, -30.f});
    cam->transform().SetRotation(Euler({20.f, 0.f, 0.f}));
    auto* camera = cam->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    SceneObject* sun = world.CreateObject("Sun");
    sun->transform().SetRotation(Euler({50.f, -30.f, 0.f}));
    sun->AddComponent<Light>()->type = LightType::Directional;

    // Shape goes by i % 4 and material by i % 8. As 4 divides 8, a material only ever meets one
    // shape: prop 13 is a Sphere with material 5, and so is prop 21. That makes eight shape and
    // colour pairs of 250 props.
    const char* shapes[] = {"Cube", "Sphere", "Capsule", "Cylinder"};
    std::vector<std::shared_ptr<Material>> materials;
    for (int i = 0; i < 8; ++i) {
        auto m = std::make_shared<Material>();
        m->color = Color(0.2f + 0.1f * i, 0.9f - 0.1f * i, 0.5f, 1.f);
        materials.push_back(m);
    }
    // Fifty props to a row and forty rows, 1.2 apart. Prop 123 is column 23 of row 2, so x = 27.6
    // - 30 = -2.4 and z = 2.4.
    for (int i = 0; i < 2000; ++i) {
        SceneObject* o = world.CreateObject("Prop");
        o->transform().SetPosition({(i % 50) * 1.2f - 30.f, 0.f, (i / 50) * 1.2f});
        o->transform().SetLocalScale(Vector3{0.8f});
        o->AddComponent<MeshFilter>()->SetPrimitive(shapes[i % 4]);
        o->AddComponent<MeshRenderer>()->SetSharedMaterial(materials[static_cast<size_t>(i % 8)]);
    }

    if (!withUi) return;
    SceneObject* canvasObject = world.CreateObject("Canvas");
    auto* canvas = canvasObject->AddComponent<Canvas>();
    // Twenty elements to a row and fifteen rows. The last one, 299, starts at x = 20 + 19 * 62 =
    // 1198 and y = 20 + 14 * 45 = 650, so with its size of 56 by 38 it ends at 1254 by 688, inside
    // the 1280 by 720 window's numbers.
    for (int i = 0; i < 300; ++i) {
        SceneObject* o = world.CreateObject("Element", &canvas->transform());
        RectTransform::Ensure(*o).Set({0.f, 0.f}, {0.f, 0.f},
                                      {20.f + (i % 20) * 62.f, 20.f + (i / 20) * 45.f}, {56.f, 38.f},
                                      {0.f, 0.f});
        // Kinds repeat every three elements: a plain image, an image filled to 0.6, then a text, a
        // hundred of each. Neighbours therefore differ in kind all through the canvas.
        if (i % 3 == 2) {
            auto* t = o->AddComponent<Text>();
            t->SetText(Format("Item {}", i));
            t->fontSize = 14;
        } else {
            auto* img = o->AddComponent<Image>();
            img->color = Color(0.1f, 0.3f, 0.8f, 0.7f);
            if (i % 3 == 1) {
                img->type = ImageType::Filled;
                img->SetFillAmount(0.6f);
            }
        }
    }
}

// With `capture`, the frames are drawn only until one is captured, and not timed.
void MeasureFrames(benchmark::State& state, bool withUi, float lodBias = 1.f,
                   desktop::FrameCapture* capture = nullptr) {
    // On null the benchmark is already marked skipped, so there is nothing left to report.
    auto backend = bench::OpenHiddenWindow(state, 1280, 720);
    if (!backend) return;
    Time::Reset();
    QualitySettings::SetLodBias(lodBias);
    double now = 0.0;
    {
        // The world lives in its own block so that its objects are destroyed while the backend is
        // still up; Shutdown comes after the block.
        World world;
        BuildScene(world, withUi);
        // The game clock moves on by 1/60 s a frame however long the frame really took, so a slow
        // machine simulates the same steps as a fast one.
        auto frame = [&] {
            backend->PumpEvents(world);
            now += 1.0 / 60.0;
            world.Frame(1.f / 60.f, now, [&] { backend->Render(world); });
            backend->EndFrame();
        };
        for (int i = 0; i < 5; ++i)
            frame();  // uploads and text rasterising happen once
        if (capture) {
            // The request stands for just this one frame. It is cleared afterwards because the
            // capture belongs to the caller and would otherwise still be pointed to after it is
            // gone.
            desktop::FrameCapture::Request(capture);
            frame();
            desktop::FrameCapture::Request(nullptr);
        } else {
            // Read after the warm-up frames, so their uploads are not charged to the average per
            // iteration.
            const double cpuStart = bench::ProcessCpuMillis();
            for (auto _ : state)
                frame();
            state.counters["cpu_ms"] =
                (bench::ProcessCpuMillis() - cpuStart) / static_cast<double>(state.iterations());
            // A rate counter is divided by the elapsed time when reported: 300 iterations in 2 s
            // show as 150.
            state.counters["fps"] =
                benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
            // This is the peak of the whole process, so benchmarks run earlier in the same process
            // can have set it.
            state.counters["peak_MB"] = PeakMegabytes();
        }
    }
    // Screen and QualitySettings outlive the backend, so they are put back here; a changed detail
    // bias would otherwise carry over into the next benchmark.
    backend->Shutdown();
    Screen::Reset();
    QualitySettings::Reset();
}

void BM_DesktopFrame_2000PrimitivesAnd300UiElements(benchmark::State& state) {
    MeasureFrames(state, true);
}
// Real time decides the iteration count and the reported figure, since the main thread's CPU time
// would miss work done on other threads.
BENCHMARK(BM_DesktopFrame_2000PrimitivesAnd300UiElements)->Unit(benchmark::kMillisecond)->UseRealTime();

// The shipped gameplay scene (day 1 in the living room, HUD and task card up) in the default
// phone-shaped window.
void BM_DesktopFrame_GameplayScene(benchmark::State& state) {
    auto backend = bench::OpenHiddenWindow(state, 540, 960);
    if (!backend) return;
    // The process id keeps runs side by side out of each other's folder, and clearing it first
    // removes what an earlier process with the same id may have left.
    auto data = std::filesystem::temp_directory_path() / ("homeday-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    // The data folder is set before anything is loaded, so this run's preferences are opened in
    // the temporary folder.
    DataFolder::Set(data);
    app::RegisterAllTypes();
    AssetDatabase::Install();
    Layers::Load(Assets::Path("layers.json").string());
    Preferences::Open(data / Preferences::kFileName);
    // A later run: the saved day starts at load rather than the first-run tutorial.
    Preferences::SetInt("isFirstLaunch", 0);
    Time::Reset();
    double now = 0.0;
    {
        World world;
        if (!world.System<SceneSystem>().LoadNow(3)) {
            state.SkipWithError("the gameplay scene did not load");
            return;
        }
        auto frame = [&] {
            backend->PumpEvents(world);
            now += 1.0 / 60.0;
            world.Frame(1.f / 60.f, now, [&] { backend->Render(world); });
            backend->EndFrame();
        };
        // 240 steps of 1/60 s are four seconds of game time.
        for (int i = 0; i < 240; ++i)
            frame();  // past the opening fade, the first task up
        for (auto _ : state)
            frame();
        state.counters["fps"] =
            benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
        state.counters["peak_MB"] = PeakMegabytes();
    }
    // Runs after the world's block has closed. Preferences are closed before the folder that holds
    // their file is removed.
    sdk::ShutdownSdks();
    backend->Shutdown();
    Preferences::Close();
    Screen::Reset();
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_DesktopFrame_GameplayScene)->Unit(benchmark::kMillisecond)->UseRealTime();
void BM_DesktopFrame_2000Primitives(benchmark::State& state) {
    MeasureFrames(state, false);
}
// The same props without the canvas; the difference from the run with 300 elements is the cost of
// the UI.
BENCHMARK(BM_DesktopFrame_2000Primitives)->Unit(benchmark::kMillisecond)->UseRealTime();

// Every sphere and capsule at full detail: the same triangles the instanced baseline draws.
void BM_DesktopFrame_2000PrimitivesFullDetail(benchmark::State& state) {
    MeasureFrames(state, false, 1e6f);
}
BENCHMARK(BM_DesktopFrame_2000PrimitivesFullDetail)->Unit(benchmark::kMillisecond)->UseRealTime();

// The full-detail frame captured and replayed by a minimal program with the same shading: what the
// engine adds to drawing those triangles, shadows and lights alike.
void BM_Baseline_2000PrimitivesReplayed(benchmark::State& state) {
    // MeasureFrames opens a window, draws and captures one frame, and closes it again without
    // touching the timing loop, which is left for the replay below. If its window could not open,
    // done stays false.
    desktop::FrameCapture capture;
    MeasureFrames(state, false, 1e6f, &capture);
    if (!capture.done) {
        state.SkipWithError("no frame was captured");
        return;
    }
    double cpu = 0.0;
    // One iteration replays 100 frames and reports the mean of one, in the seconds the library
    // expects: 2.5 ms becomes 0.0025. Manual time leaves out the window, uploads and warm-up that
    // each ReplayFrames call repeats.
    for (auto _ : state) {
        const bench::ReplayTime t = bench::ReplayFrames(capture, 100);
        state.SetIterationTime(t.wallMillis / 1000.0);
        cpu += t.processCpuMillis;
    }
    state.counters["cpu_ms"] = cpu / static_cast<double>(state.iterations());
}
// Three iterations are enough, as each one already averages 100 frames.
BENCHMARK(BM_Baseline_2000PrimitivesReplayed)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace
