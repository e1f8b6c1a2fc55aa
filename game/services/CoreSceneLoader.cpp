/*
 * Waits for the plugins' init-finished event and then loads scene 1 in the background. Start
 * subscribes, LoadScene handles the event and LoadGame follows the load frame by frame.
 */
#include "game/services/CoreSceneLoader.h"

#include "engine/scene/SceneManager.h"
#include "game/services/PluginsInitializer.h"
#include "game/services/ZelkCoreLog.h"

namespace game {

void CoreSceneLoader::Start() {
    PluginsInitializer::SubscribeOnInitFinishedEvent(this, &CoreSceneLoader::LoadScene);
}

void CoreSceneLoader::OnDestroy() {
    // Covers destruction before the event arrives, which would otherwise leave a handler on a dead
    // object.
    PluginsInitializer::UnsubscribeOnInitFinishedEvent(this, &CoreSceneLoader::LoadScene);
}

void CoreSceneLoader::LoadScene() {
    // Unsubscribing first means a repeated event cannot start a second load.
    PluginsInitializer::UnsubscribeOnInitFinishedEvent(this, &CoreSceneLoader::LoadScene);
    StartRoutine(LoadGame());
}

eng::Routine CoreSceneLoader::LoadGame() {
    ZelkCoreLog::Log(TAG, "LoadGame");
    auto operation = eng::SceneManager::LoadSceneAsync(1);
    if (!operation) co_return;
    operation->allowSceneActivation = true;
    while (!operation->isDone())
        co_await eng::NextFrame();
}

}  // namespace game
