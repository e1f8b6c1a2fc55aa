#include "game/interaction/HintOutline.h"

#include "engine/core/SceneObject.h"
#include "game/framework/GameManager.h"

namespace game {

void ShowMainOutline(eng::Outline& outline, float width, eng::Color color) {
    outline.SetEnabled(true);
    outline.outlineWidth = width;
    outline.outlineMode = eng::OutlineMode::OutlineVisible;
    outline.outlineColor = color;
}

void ShowHintOutline(eng::Outline& outline, float width, eng::Color color) {
    outline.SetEnabled(true);
    outline.outlineWidth = width;
    outline.outlineColor = color;
    outline.outlineMode = eng::OutlineMode::OutlineAll;
}

eng::Transform* PlayerRoot() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return nullptr;
    auto* refs = gm->PlayerReferenceManager.Get();
    return refs ? &refs->transform() : nullptr;
}

bool PlayerWithin(const eng::Transform& target, float distance) {
    const eng::Transform* player = PlayerRoot();
    if (!player) return false;
    return glm::distance(player->position(), target.position()) < distance;
}

}  // namespace game
