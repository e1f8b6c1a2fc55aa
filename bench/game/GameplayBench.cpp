// The gameplay scene itself, with the whole level loaded, run as the game runs it: CPU per headless frame
// at 1x, 4x and 16x the level, and, with a display, frames per second in the window against a minimal
// program replaying one captured frame of the same run. In the window the two take turns, a block of
// frames each in the same window, so a change in the rest of the machine's load falls on both alike.
//   bench_gameplay [--frames N] [--scale K] [--window [--quality LEVEL] [--block B]]
// --scale runs the headless frame at that one scale only (as under an instruction counter);
// --quality sets the quality level for the measured frames (0 draws no sun shadows);
// --block sets how many frames each side draws in its turn (default 30).
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/setup/AppSetup.h"
#include "engine/backend/GameLoop.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/ObjectFinder.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/LoopbackFileServer.h"
#include "engine/render/QualitySettings.h"
#include "engine/scene/Resources.h"
#ifdef HOMEDAY_HAS_DESKTOP
#include "bench/desktop/FrameReplay.h"
#include "engine/backend/desktop/DesktopBackend.h"
#include "engine/backend/desktop/FrameCapture.h"
#include "engine/backend/desktop/RenderCounters.h"
#endif

namespace {

using namespace eng;

constexpr int kWarmFrames = 120;

double ThreadCpuMicroseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// More of the same house and school, far enough away that they share nothing with the first: every
// area of the level again, each where the scene places it, `copies` times.
void AddLevelCopies(World& world, int copies) {
    struct Area {
        std::string name;
        Vector3 position;
        Quaternion rotation;
    };
    std::vector<Area> areas;
    for (const char* group : {"Level/Home", "Level/School"})
        if (SceneObject* root = world.Find(group))
            for (Transform* child : root->transform().children())
                if (const std::string name = "Level/" + child->gameObject().name; Resources::Exists(name))
                    areas.push_back({name, child->position(), child->rotation()});
    for (int k = 1; k <= copies; ++k)
        for (const Area& area : areas)
            Resources::Instantiate(
                area.name, area.position + Vector3{400.f * static_cast<float>(k), 0.f, 0.f}, area.rotation);
}

struct Result {
    double cpuMicros = 0.0;  // mean thread CPU per measured frame
    size_t objects = 0;
    /// World searches (`FindObjectsOfType` and kin) over the measured frames.
    uint64_t searches = 0;
};

// `onMeasureStart` runs on the first measured frame, `onMeasuredFrame` before each measured frame (0 the
// first) and once after the last.
Result Run(Backend& backend, bool headless, int scale, int frames,
           const std::function<void()>& onMeasureStart = {},
           const std::function<void(int)>& onMeasuredFrame = {}) {
    std::string dir = (std::filesystem::temp_directory_path() /
                       ("homeday-bench-" + std::to_string(getpid()) + "-" + std::to_string(scale)))
                          .string();
    std::filesystem::remove_all(dir);
    GameOptions options;
    options.headless = headless;
    options.dataDir = dir;
    options.scene = 3;
    options.network = 0;
    options.seconds = static_cast<float>(kWarmFrames + frames + 1) / 60.f;
    options.backend.fps = headless ? 60 : 100000;  // a window measures the frame, not the pacing
    options.backend.windowWidth = 540;
    options.backend.windowHeight = 960;
    Result r;
    int frame = 0;
    double cpuStart = 0.0;
    uint64_t searchesStart = 0;
    GameLoopHooks hooks;
    hooks.beforeFrame = [&](World& world) {
        ++frame;
        if (onMeasuredFrame && frame >= kWarmFrames + 10 && frame <= kWarmFrames + 10 + frames)
            onMeasuredFrame(frame - kWarmFrames - 10);
        if (frame == kWarmFrames) {
            AddLevelCopies(world, scale - 1);
        } else if (frame == kWarmFrames + 10) {
            r.objects = world.ObjectCount();
            if (onMeasureStart) onMeasureStart();
            searchesStart = ObjectFinder::typeScans();
            cpuStart = ThreadCpuMicroseconds();
        } else if (frame == kWarmFrames + 10 + frames) {
            r.cpuMicros = (ThreadCpuMicroseconds() - cpuStart) / frames;
            r.searches = ObjectFinder::typeScans() - searchesStart;
        }
    };
    // A window's frames take real time, slow ones more than 1/60 s: it stops by frame count instead.
    options.seconds = headless ? static_cast<float>(kWarmFrames + 10 + frames + 1) / 60.f : -1.f;
    RunGame(options, backend, hooks);
    std::filesystem::remove_all(dir);
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 600;
    bool window = false;
    int quality = -1;
    int onlyScale = 0;
    int block = 30;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--frames" && i + 1 < argc)
            frames = std::max(1, std::atoi(argv[++i]));
        else if (a == "--window")
            window = true;
        else if (a == "--quality" && i + 1 < argc)
            quality = std::atoi(argv[++i]);
        else if (a == "--scale" && i + 1 < argc)
            onlyScale = std::max(1, std::atoi(argv[++i]));
        else if (a == "--block" && i + 1 < argc)
            block = std::max(1, std::atoi(argv[++i]));
    }
    app::RegisterAllTypes();
    app::RegisterScenarioCommands();
    auto campaignServer = app::StartLocalCampaignServer();

    if (!window) {
        std::printf(
            "| headless gameplay frame | objects | CPU per frame | world searches in the measured frames "
            "|\n| --- | --- | --- | --- |\n");
        double base = 0.0;
        for (int scale : {1, 4, 16}) {
            if (onlyScale != 0 && scale != onlyScale) continue;
            HeadlessBackend backend;
            Result r = Run(backend, true, scale, frames);
            if (scale == 1) base = r.cpuMicros;
            char ratio[32] = "";
            if (base > 0.0) std::snprintf(ratio, sizeof ratio, " (%.2fx of 1x)", r.cpuMicros / base);
            std::printf("| %dx level | %zu | %.1f us%s | %llu |\n", scale, r.objects, r.cpuMicros, ratio,
                        static_cast<unsigned long long>(r.searches));
            std::fflush(stdout);
        }
        return 0;
    }
#ifdef HOMEDAY_HAS_DESKTOP
    std::string why;
    if (!DesktopDisplayAvailable(&why)) {
        std::fprintf(stderr, "bench_gameplay --window: no display (%s)\n", why.c_str());
        return 2;
    }
    DesktopOptions desktop;
    desktop.hidden = true;
    desktop.frames = kWarmFrames + 10 + frames + 1;
    auto backend = CreateDesktopBackend(desktop);
    desktop::FrameCapture capture;
    uint64_t refreshes = 0, uploads = 0;
    // The replay is made in the game's own context once the first measured frame is captured. Then, in
    // turns: `block` gameplay frames timed, one more captured (untimed: capturing copies meshes and reads
    // textures back), and as many replayed frames of that capture timed, so both draw what the screen
    // shows at the time, a prompt or a panel included.
    std::unique_ptr<bench::FrameReplayer> replayer;
    bench::ReplayTime game, replay;  // totals over the paired turns
    int gameFrames = 0, replayFrames = 0;
    std::optional<bench::TimedDrawing> turn;
    bench::ReplayTime turnTime;  // the gameplay turn waiting for its replay turn
    int turnFirst = 0, turnFrames = 0;
    bool capturing = false;
    struct Shown {
        int width = 0, height = 0;
        size_t views = 0, draws = 0, instances = 0, ui = 0;
    } shown;  // the last capture replayed
    auto replayTurn = [&] {
        shown = {capture.width,    capture.height, capture.views.size(), capture.draws.size(), 0,
                 capture.ui.size()};
        for (const auto& d : capture.draws)
            shown.instances += d.models.size();
        replayer->Load(std::move(capture));
        capture = {};
        replayer->Time(2);  // the new capture's first use of its buffers and textures
        const bench::ReplayTime t = replayer->Time(turnFrames);
        replay.wallMillis += t.wallMillis;
        replay.processCpuMillis += t.processCpuMillis;
        replayFrames += turnFrames;
        game.wallMillis += turnTime.wallMillis;
        game.processCpuMillis += turnTime.processCpuMillis;
        gameFrames += turnFrames;
    };
    Result r = Run(
        *backend, false, 1, frames,
        [&] {
            if (quality >= 0) QualitySettings::SetQualityLevel(quality);
            desktop::FrameCapture::Request(&capture);
            refreshes = desktop::RenderCounters::drawRefreshes;
            uploads = desktop::RenderCounters::canvasUploads;
        },
        [&](int measured) {
            if (measured == 1) {
                if (!capture.done) return;
                replayer = std::make_unique<bench::FrameReplayer>();
                if (!replayer->ready()) return;
                replayer->Load(capture);
                replayer->Time(10);
                turn.emplace();
                turnFirst = measured;
                return;
            }
            if (!replayer || !replayer->ready()) return;
            if (capturing) {
                capturing = false;
                if (capture.done) replayTurn();
                turn.emplace();
                turnFirst = measured;
                return;
            }
            // Frames turnFirst..measured-1 were drawn in this turn.
            // A turn the run ends in has no replay to pair with, so it is left out.
            const int drawn = measured - turnFirst;
            if (drawn < block || measured == frames) return;
            turnTime = turn->Stop();
            turnFrames = drawn;
            capture = {};
            desktop::FrameCapture::Request(&capture);
            capturing = true;
        });
    desktop::FrameCapture::Request(nullptr);
    refreshes = desktop::RenderCounters::drawRefreshes - refreshes;
    uploads = desktop::RenderCounters::canvasUploads - uploads;
    replayer.reset();
    backend.reset();
    if (gameFrames == 0 || replayFrames == 0) {
        std::fprintf(stderr, "bench_gameplay --window: no frame was captured and replayed\n");
        return 2;
    }
    auto fps = [](double ms) { return ms > 0.0 ? 1000.0 / ms : 0.0; };
    const double gameMs = game.wallMillis / gameFrames, gameCpuMs = game.processCpuMillis / gameFrames;
    const double replayMs = replay.wallMillis / replayFrames,
                 replayCpuMs = replay.processCpuMillis / replayFrames;
    std::printf(
        "| window gameplay frame | objects | frame, wall | CPU, all threads | replayed frame (the last "
        "capture: "
        "%zu views, %zu draws, %zu instances, %zu UI vertices), wall | CPU, all threads | gameplay against "
        "replay, wall | CPU |\n| --- | --- | --- | --- | --- | --- | --- | --- |\n",
        shown.views, shown.draws, shown.instances, shown.ui);
    auto ratio = [](double replayed, double measured) { return measured > 0.0 ? replayed / measured : 0.0; };
    std::printf(
        "| %dx%d | %zu | %.2f ms (%.1f fps) | %.2f ms | %.2f ms (%.1f fps) | %.2f ms | %.2fx | %.2fx |\n",
        shown.width, shown.height, r.objects, gameMs, fps(gameMs), gameCpuMs, replayMs, fps(replayMs),
        replayCpuMs, ratio(replayMs, gameMs), ratio(replayCpuMs, gameCpuMs));
    std::printf(
        "\nquality level %s; %d gameplay and %d replayed frames in turns of %d, each replay turn drawing the "
        "frame that followed its gameplay turn; per gameplay frame: %.1f renderers' draw data rebuilt, %.2f "
        "canvases uploaded\n",
        QualitySettings::qualityLevelName().c_str(), gameFrames, replayFrames, block,
        static_cast<double>(refreshes) / frames, static_cast<double>(uploads) / frames);
    return 0;
#else
    std::fprintf(stderr, "bench_gameplay --window: this build has no window front end\n");
    return 2;
#endif
}
