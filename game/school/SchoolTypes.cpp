#include "game/school/SchoolTypes.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Reflection.h"
#include "game/interaction/InteractionTypes.h"
#include "game/progression/ProgressionTypes.h"
#include "game/school/EraseController.h"
#include "game/school/InteractableEraser.h"
#include "game/school/TextureDetection.h"
#include "game/school/UI_EraseBoard.h"

namespace game {

void RegisterSchoolTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterInteractionTypes();
    RegisterProgressionTypes();
    auto& r = eng::TypeRegistry::Instance();
    r.Register<EraseController::BoardTextureMapping>("EraseController.BoardTextureMapping");
    r.Register<EraseController, eng::Behaviour>("EraseController");
    r.Register<TextureDetection, eng::Behaviour>("TextureDetection");
    r.Register<InteractableEraser, BaseInteractable>("InteractableEraser");
    r.Register<UI_EraseBoard, eng::Behaviour>("UI_EraseBoard");
}

}  // namespace game
