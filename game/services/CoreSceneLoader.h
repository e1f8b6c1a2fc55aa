#pragma once

#include "engine/core/Behaviour.h"

namespace game {

/// The bootstrap scene's loader: loads the splash scene (build index 1) once the kit reports
/// init-complete.
class CoreSceneLoader : public eng::Behaviour {
public:
    static constexpr const char* TAG = "CoreSceneLoader";
    void LoadScene();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    eng::Routine LoadGame();
};

}  // namespace game
