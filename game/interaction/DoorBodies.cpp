/*
 * Recognises the player by identity with the player root and characters by their layer; without a
 * root or such a layer the answer is no.
 */
#include "game/interaction/DoorBodies.h"

#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "game/interaction/HintOutline.h"

namespace game {

bool IsPlayerBody(const eng::SceneObject& o) {
    const eng::Transform* player = PlayerRoot();
    return player && &player->gameObject() == &o;
}

bool IsCharacterBody(const eng::SceneObject& o) {
    const int characterLayer = eng::Layers::NameToLayer("Character");
    return characterLayer >= 0 && o.layer() == characterLayer;
}

}  // namespace game
