#include "game/powerups/PowerupSupport.h"

#include "engine/time/tween/Tween.h"
#include "game/framework/GameManager.h"
#include "game/framework/PlayerReferenceManager.h"
#include "game/minigames/InteractableItemsManager.h"
#include "game/player/PlayerAnimator.h"

namespace game {

eng::Animator* PlayerRightHand() {
    GameManager* gm = GameManager::Instance();
    PlayerReferenceManager* refs = gm ? gm->PlayerReferenceManager.Get() : nullptr;
    PlayerAnimator* anim = refs ? refs->anim.Get() : nullptr;
    return anim ? anim->animatorRightHand.Get() : nullptr;
}

void EnableWithDelay(PowerupType key, float seconds) {
    eng::Tween::DelayedCall(
        seconds,
        [key] {
            if (InteractableItemsManager* stations = InteractableItemsManager::instance.Get())
                stations->EnableAllItemsOfType(key);
        },
        false);
}

}  // namespace game
