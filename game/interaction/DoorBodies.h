#pragma once

namespace eng {
class SceneObject;
}

namespace game {

/// The player's root, which carries the hands and the character controller.
bool IsPlayerBody(const eng::SceneObject& o);
/// Task characters, the baby and pets walk on the "Character" layer.
bool IsCharacterBody(const eng::SceneObject& o);

}  // namespace game
