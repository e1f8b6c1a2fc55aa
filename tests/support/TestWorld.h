#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/PointerSimulator.h"

namespace eng::test {

/// A fresh, deterministic world for one test: its own data folder, seeded random, a fixed 1/60 s frame.
class TestWorld {
public:
    explicit TestWorld(uint64_t seed = 12345);
    ~TestWorld();

    World& world() { return *_world; }
    LogCapture& log() { return _log; }
    const std::filesystem::path& dataDir() const { return _dataDir; }

    /// Runs whole frames of `frameSeconds` each.
    void Step(int frames = 1);
    /// Runs frames until `seconds` of real (unscaled) time have passed.
    void StepSeconds(float seconds);
    float frameSeconds = 1.f / 60.f;

    /// Loads a scene by build index (assets/scenes/build.json) and steps until it is active.
    bool LoadScene(int buildIndex);
    /// Loads a scene file (a fixture) at once.
    bool LoadSceneFile(const std::string& path);

    SceneObject* Find(std::string_view path) const { return _world->FindIncludingInactive(path); }

    /// The scripted player: queue presses, drags, keys, stick and touch-look; Step feeds them frame by frame.
    PointerSimulator& input();
    /// Steps frames until the queued input has played out (at most `maxSeconds`).
    void StepUntilInputDone(float maxSeconds = 10.f);
    /// Steps frames until `done`, for at most `wallSeconds` of wall time, for work on real threads.
    bool StepUntil(const std::function<bool()>& done, double wallSeconds = 5.0);

private:
    std::filesystem::path _dataDir;
    LogCapture _log;
    std::unique_ptr<World> _world;
    double _realtime = 0.0;
};

/// The folder of test fixtures (tests/fixtures).
std::string FixturePath(const std::string& relative);

}  // namespace eng::test
