#pragma once

#include <functional>
#include <memory>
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
    int Order() const override { return 1000; }
    void EndOfFrame() override;

    /// Starts loading; the scene activates at the end of a later frame.
    std::shared_ptr<AsyncOperation> LoadAsync(int buildIndex);
    /// Replaces the current scene at once (tests, start-up). False when the scene cannot load.
    bool LoadNow(int buildIndex);
    /// Loads a scene file that is not in the build list (fixtures), at once.
    bool LoadFileNow(const std::string& path, int buildIndex = -1);
    bool IsLoading() const { return !_pending.empty(); }

private:
    struct Pending {
        int buildIndex;
        std::shared_ptr<AsyncOperation> op;
        int frames = 0;
    };
    bool Activate(const std::string& file, int buildIndex, const std::string& name);
    std::vector<Pending> _pending;
};

/// The static face of scene loading that game code calls.
class SceneManager {
public:
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    /// Loads at the end of this frame (an asynchronous load that does not wait).
    static void LoadScene(int buildIndex);
    static SceneInfo GetActiveScene();
    static int sceneCountInBuildSettings();
    /// Raised after a scene became active: (build index, name).
    static inline Event<int, std::string> sceneLoaded{"SceneManager.sceneLoaded"};
};

}  // namespace eng
