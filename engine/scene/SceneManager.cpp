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

std::shared_ptr<AsyncOperation> SceneSystem::LoadAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    if (!BuildSettings::Scene(buildIndex)) {
        Log::Error("Scene {} is not in the build settings", buildIndex);
        op->_done = true;
        return op;
    }
    _pending.push_back({buildIndex, op, 0});
    return op;
}

void SceneSystem::EndOfFrame() {
    if (_pending.empty()) return;
    Pending& p = _pending.front();
    p.frames++;
    p.op->_progress = std::min(0.9f, 0.9f * p.frames / kLoadFrames);
    if (p.frames < kLoadFrames || !p.op->allowSceneActivation) return;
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

bool SceneSystem::Activate(const std::string& file, int buildIndex, const std::string& fallbackName) {
    World& world = World::Current();
    std::string err;
    auto json = Assets::ReadJson(file, err);
    std::string display = Assets::DisplayName(file);
    if (!json) {
        Log::Error("{}", err);
        return false;
    }
    if (!json->is_object() || !json->contains("objects") || !(*json)["objects"].is_array()) {
        Log::Error("{}: objects: expected a list of objects", display);
        return false;
    }
    std::string name = fallbackName;
    if (auto it = json->find("name"); it != json->end() && it->is_string()) name = it->get<std::string>();

    world.UnloadSceneObjects();
    world.SetActiveScene(buildIndex, name);
    {
        ObjectLoader loader(world, display);
        const auto& objects = (*json)["objects"];
        for (size_t i = 0; i < objects.size(); ++i)
            loader.Build(objects[i], nullptr, "objects[" + std::to_string(i) + "]");
        loader.Finish(true);
        for (auto& e : loader.errors())
            Log::Error("{}", e);
    }
    Log::Info("scene: {} {}", buildIndex, name);
    SceneManager::sceneLoaded.Raise(buildIndex, name);
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    return World::Current().System<SceneSystem>().LoadAsync(buildIndex);
}

void SceneManager::LoadScene(int buildIndex) {
    World::Current().System<SceneSystem>().LoadAsync(buildIndex);
}

SceneInfo SceneManager::GetActiveScene() {
    World& w = World::Current();
    return {w.activeSceneIndex(), w.activeSceneName()};
}

int SceneManager::sceneCountInBuildSettings() {
    return static_cast<int>(BuildSettings::Scenes().size());
}

}  // namespace eng
