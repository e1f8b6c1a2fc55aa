/*
 * Replaces the active scene by one of three routes that end in Build. LoadNextFrame has the file
 * read and the old objects unloaded at the end of the frame, and BeginFrame builds the new scene;
 * LoadAsync queues a request that EndOfFrame advances; LoadNow and LoadFileNow go through Activate
 * at once. Read comes before the unloading, so a file that cannot be read leaves the current scene
 * in place. The loading calls of SceneManager forward to the current world's SceneSystem.
 */
#include "engine/scene/SceneManager.h"

#include "engine/core/Log.h"
#include "engine/scene/AssetPaths.h"
#include "engine/scene/BuildSettings.h"
#include "engine/scene/ObjectLoader.h"

namespace eng {

namespace {
// Frames an asynchronous load takes before it may activate; fixed so runs are repeatable.
constexpr int kLoadFrames = 3;
}  // namespace

// A scene file that has passed Read; _nextFile holds one across the frame boundary between
// unloading and building.
struct SceneSystem::SceneFile {
    Json json;
    std::string display;
    std::string name;
    int buildIndex;
};

// Defaulted here, where SceneFile is complete, because destroying the unique_ptr<SceneFile> member
// needs the full type.
SceneSystem::SceneSystem() = default;
SceneSystem::~SceneSystem() = default;

std::shared_ptr<AsyncOperation> SceneSystem::LoadAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    // An unknown index still yields an operation, already done, so callers need no null check.
    if (!BuildSettings::Scene(buildIndex)) {
        Log::Error("Scene {} is not in the build settings", buildIndex);
        op->_done = true;
        return op;
    }
    _pending.push_back({buildIndex, op, 0});
    return op;
}

void SceneSystem::LoadNextFrame(int buildIndex) {
    if (!BuildSettings::Scene(buildIndex)) {
        Log::Error("Scene {} is not in the build settings", buildIndex);
        return;
    }
    _next = buildIndex;
}

void SceneSystem::BeginFrame() {
    if (!_nextFile) return;
    // Moved out first, so _nextFile is already empty while Awake and the sceneLoaded handlers run.
    std::unique_ptr<SceneFile> scene = std::move(_nextFile);
    Build(*scene);
}

void SceneSystem::EndOfFrame() {
    if (_next) {
        // Read first: a scene that cannot load leaves the old one standing.
        const auto* entry = BuildSettings::Scene(*_next);
        _nextFile = Read(Assets::Path(entry->path).string(), *_next, entry->name);
        _next.reset();
        if (_nextFile) World::Current().UnloadSceneObjects();
    }
    if (_pending.empty()) return;
    // Only the oldest request advances; those behind it stay at zero frames. With kLoadFrames at 3
    // its progress goes 0.3, 0.6, 0.9 and it activates in the third call, unless
    // allowSceneActivation is false: then it waits at 0.9 and holds up the queue.
    Pending& p = _pending.front();
    p.frames++;
    p.op->_progress = std::min(0.9f, 0.9f * p.frames / kLoadFrames);
    if (p.frames < kLoadFrames || !p.op->allowSceneActivation) return;
    // Copied because the erase invalidates p, and because the completed callback may queue another
    // load and grow _pending.
    Pending done = p;
    _pending.erase(_pending.begin());
    const auto* entry = BuildSettings::Scene(done.buildIndex);
    Activate(Assets::Path(entry->path).string(), done.buildIndex, entry->name);
    done.op->_progress = 1.f;
    done.op->_done = true;
    if (done.op->completed) done.op->completed();
}

bool SceneSystem::LoadNow(int buildIndex) {
    const auto* entry = BuildSettings::Scene(buildIndex);
    if (!entry) {
        Log::Error("Scene {} is not in the build settings", buildIndex);
        return false;
    }
    return Activate(Assets::Path(entry->path).string(), buildIndex, entry->name);
}

bool SceneSystem::LoadFileNow(const std::string& path, int buildIndex) {
    std::string name = std::filesystem::path(path).stem().string();
    return Activate(path, buildIndex, name);
}

std::unique_ptr<SceneSystem::SceneFile> SceneSystem::Read(const std::string& file, int buildIndex,
                                                          const std::string& fallbackName) {
    std::string err;
    auto json = Assets::ReadJson(file, err);
    if (!json) {
        Log::Error("{}", err);
        return nullptr;
    }
    std::string display = Assets::DisplayName(file);
    if (!json->is_object() || !json->contains("objects") || !(*json)["objects"].is_array()) {
        Log::Error("{}: objects: expected a list of objects", display);
        return nullptr;
    }
    std::string name = fallbackName;
    // A string "name" in the file wins over the name passed in. It has to be copied out before the
    // JSON is moved below.
    if (auto it = json->find("name"); it != json->end() && it->is_string()) name = it->get<std::string>();
    return std::make_unique<SceneFile>(
        SceneFile{std::move(*json), std::move(display), std::move(name), buildIndex});
}

void SceneSystem::Build(const SceneFile& scene) {
    World& world = World::Current();
    world.UnloadSceneObjects();
    // Set before the objects are built, so Awake code that asks for the active scene gets the new
    // one.
    world.SetActiveScene(scene.buildIndex, scene.name);
    {
        // The inner block ends the loader's life before sceneLoaded is raised.
        ObjectLoader loader(world, scene.display);
        const auto& objects = scene.json["objects"];
        for (size_t i = 0; i < objects.size(); ++i)
            loader.Build(objects[i], nullptr, "objects[" + std::to_string(i) + "]");
        loader.Finish(true);
        for (auto& e : loader.errors())
            Log::Error("{}", e);
    }
    Log::Info("scene: {} {}", scene.buildIndex, scene.name);
    SceneManager::sceneLoaded.Raise(scene.buildIndex, scene.name);
}

bool SceneSystem::Activate(const std::string& file, int buildIndex, const std::string& name) {
    std::unique_ptr<SceneFile> scene = Read(file, buildIndex, name);
    if (!scene) return false;
    Build(*scene);
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    return World::Current().System<SceneSystem>().LoadAsync(buildIndex);
}

void SceneManager::LoadScene(int buildIndex) {
    World::Current().System<SceneSystem>().LoadNextFrame(buildIndex);
}

SceneInfo SceneManager::GetActiveScene() {
    World& w = World::Current();
    return {w.activeSceneIndex(), w.activeSceneName()};
}

int SceneManager::sceneCountInBuildSettings() {
    return static_cast<int>(BuildSettings::Scenes().size());
}

}  // namespace eng
