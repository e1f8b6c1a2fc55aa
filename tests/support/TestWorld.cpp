/*
 * Builds the world a test runs in, resets the process-wide engine state around it and drives it
 * frame by frame. The stepping helpers all go through Step, which feeds input, advances the SDK
 * clock and then runs the world's frame. Time, events, input and the main-thread queue are shared,
 * so making a second TestWorld resets them under a live first one.
 */
#include "tests/support/TestWorld.h"

#include <unistd.h>
#include <atomic>
#include <chrono>
#include <thread>

#include "engine/backend/SimulatedInput.h"
#include "engine/core/CoreTypes.h"
#include "engine/core/Event.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/input/InputState.h"
#include "engine/platform/DataFolder.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/AssetPaths.h"
#include "engine/scene/SceneManager.h"
#include "engine/sdk/SdkWorker.h"
#include "engine/time/MainThreadQueue.h"
#include "engine/time/Time.h"
#include "tests/support/TestHooks.h"

namespace eng::test {

namespace {
std::atomic<int> g_counter{0};
}

TestWorld::TestWorld(uint64_t seed) {
    // The process id keeps parallel test runs apart, the counter keeps worlds within one process
    // apart.
    _dataDir = std::filesystem::temp_directory_path() /
               ("homeday-test-" + std::to_string(::getpid()) + "-" + std::to_string(g_counter++));
    std::filesystem::remove_all(_dataDir);
    std::filesystem::create_directories(_dataDir);
    DataFolder::Set(_dataDir);
    RegisterCoreTypes();
    AssetDatabase::Install();
    // The game's layer names, as the game loads them at start.
    Layers::Load(Assets::Path("layers.json").string());
    Time::Reset();
    Random::InitState(seed);
    MainThreadQueue::Clear();
    EventBase::ResetAll();
    InputState::Instance().Reset();
    _world = std::make_unique<World>();
    RunTestHooks(TestHookStage::WorldCreated, *this);
}

TestWorld::~TestWorld() {
    // Hooks run while the world still exists; the queue and events are cleared after it, so
    // whatever its teardown leaves there goes too.
    RunTestHooks(TestHookStage::WorldDestroying, *this);
    _world.reset();
    MainThreadQueue::Clear();
    EventBase::ResetAll();
    // The error_code overload reports failure without throwing, since an exception leaving a
    // destructor would end the process.
    std::error_code ec;
    std::filesystem::remove_all(_dataDir, ec);
}

void TestWorld::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        _realtime += frameSeconds;
        // Tests that feed input themselves never touch input(), so they keep the input state to themselves.
        if (_world->TrySystem<SimulatedInput>()) SimulatedInput::FeedFrame(*_world, frameSeconds);
        // As the headless game does; a no-op unless a test put the SDK stand-ins on the stepped clock.
        sdk::SdkWorker::AdvanceSteppedClock(frameSeconds);
        _world->Frame(frameSeconds, _realtime);
    }
}

void TestWorld::StepSeconds(float seconds) {
    // Adding 0.5 rounds to the nearest frame: 1.1 s at 1/60 s gives 66, and 0 s still runs one.
    int frames = static_cast<int>(seconds / frameSeconds + 0.5f);
    Step(frames < 1 ? 1 : frames);
}

PointerSimulator& TestWorld::input() {
    return _world->System<SimulatedInput>().simulator();
}

void TestWorld::StepUntilInputDone(float maxSeconds) {
    // Reaching the limit ends the loop silently, with input possibly still queued.
    int frames = static_cast<int>(maxSeconds / frameSeconds);
    for (int i = 0; i < frames && input().busy(); ++i)
        Step();
}

bool TestWorld::StepUntil(const std::function<bool()>& done, double wallSeconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
    // The condition is tested before the first step, so one that already holds runs no frame.
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

bool TestWorld::LoadScene(int buildIndex) {
    return _world->System<SceneSystem>().LoadNow(buildIndex);
}

bool TestWorld::LoadSceneFile(const std::string& path) {
    return _world->System<SceneSystem>().LoadFileNow(path);
}

std::string FixturePath(const std::string& relative) {
    return std::string(HOMEDAY_TESTS_DIR) + "/fixtures/" + relative;
}

}  // namespace eng::test
