/*
 * Registers the player's shared scene references in the field table, so that other code can reach
 * the camera, body, hands and rig through one object. PlayerLook, for example, takes the main
 * camera and the movement controller from here.
 */
#include "game/framework/PlayerReferenceManager.h"

#include "engine/anim/RigBuilder.h"
#include "engine/anim/TwoBoneIKConstraint.h"
#include "engine/core/Reflection.h"
#include "engine/render/Camera.h"
#include "game/player/MovementController.h"
#include "game/player/PlayerAnimator.h"
#include "game/player/PlayerInteractionHandler.h"

namespace game {

void PlayerReferenceManager::Reflect(eng::FieldTable<PlayerReferenceManager>& f) {
    // Each string is the key its field is registered under and is independent of the C++
    // identifier, so renaming a member leaves its key as it was.
    f.Add("mainCamera", &PlayerReferenceManager::mainCamera)
        .Add("playerInteractionHandler", &PlayerReferenceManager::playerInteractionHandler)
        .Add("anim", &PlayerReferenceManager::anim)
        .Add("playerMovement", &PlayerReferenceManager::playerMovement)
        .Add("playerRigBuilder", &PlayerReferenceManager::playerRigBuilder)
        .Add("twoBoneIKConstraint", &PlayerReferenceManager::twoBoneIKConstraint)
        .Add("wateringIkTarget", &PlayerReferenceManager::wateringIkTarget)
        .Add("basketBallIkTarget", &PlayerReferenceManager::basketBallIkTarget)
        .Add("milkPourIkTarget", &PlayerReferenceManager::milkPourIkTarget)
        .Add("gun", &PlayerReferenceManager::gun)
        .Add("player3D", &PlayerReferenceManager::player3D);
}

}  // namespace game
