#include "game/progression/ProgressionTypes.h"

#include "game/progression/CutScene.h"
#include "game/progression/TaskCharacter.h"

namespace game {

void RegisterProgressionTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterTaskCharacterNames();
    RegisterCutSceneNames();
}

}  // namespace game
