#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/World.h"

namespace eng {

/// Progress of an asynchronous scene load.
class AsyncOperation {
public:
    float progress() const { return _progress; }
    bool isDone() const { return _done; }
    /// While false the load stops at 0.9 and waits.
    bool allowSceneActivation = true;
    /// Called once the scene is active.
    std::function<void()> completed;

private:
    friend class SceneSystem;
    float _progress = 0.f;
    bool _done = false;
};

struct SceneInfo {
    int buildIndex = -1;
    std::string name;
};

/// Loads scenes by build index: the old scene's objects are disabled then destroyed, persistent ones stay.
class SceneSystem : public WorldSystem {
public:
    SceneSystem();
    ~SceneSystem() override;
    int Order() const override { return 1000; }
    void BeginFrame() override;
    void EndOfFrame() override;

    /// Starts loading; the scene activates at the end of a later frame.
    std::shared_ptr<AsyncOperation> LoadAsync(int buildIndex);
    /// The old scene goes at the end of this frame, the new one awakes at the start of the next, before
    /// its fixed steps and Update. A later call in the same frame replaces the earlier one.
    void LoadNextFrame(int buildIndex);
    /// Replaces the current scene at once (tests, start-up). False when the scene cannot load.
    bool LoadNow(int buildIndex);
    /// Loads a scene file that is not in the build list (fixtures), at once.
    bool LoadFileNow(const std::string& path, int buildIndex = -1);
    bool IsLoading() const { return !_pending.empty() || _next || _nextFile; }

private:
    struct Pending {
        int buildIndex;
        std::shared_ptr<AsyncOperation> op;
        int frames = 0;
    };
    struct SceneFile;
    /// Reads and checks a scene file; null (with the error logged) when it cannot load.
    static std::unique_ptr<SceneFile> Read(const std::string& file, int buildIndex, const std::string& name);
    /// Replaces the old scene's objects with the file's.
    static void Build(const SceneFile& scene);
    static bool Activate(const std::string& file, int buildIndex, const std::string& name);
    std::vector<Pending> _pending;
    std::optional<int> _next;
    std::unique_ptr<SceneFile> _nextFile;
};

/// The static face of scene loading that game code calls.
class SceneManager {
public:
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    /// Completes in the next frame: the old scene's objects are gone at the end of this frame and the new
    /// scene's Awake runs before the next Update.
    static void LoadScene(int buildIndex);
    static SceneInfo GetActiveScene();
    static int sceneCountInBuildSettings();
    /// Raised after a scene became active: (build index, name).
    static inline Event<int, std::string> sceneLoaded{"SceneManager.sceneLoaded"};
};

}  // namespace eng
