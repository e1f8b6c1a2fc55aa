/*
 * Carries a held item to a holder in one locked sequence. Run locks the player, reparents the item
 * and starts the tweens; the jump's completion then calls Finish, which reports the use and
 * unlocks. Each Lock must be paired with one Finish.
 */
#include "game/household/HolderPlacement.h"

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/time/tween/TransformTweens.h"
#include "game/framework/EventManager.h"
#include "game/interaction/BaseInteractable.h"
#include "game/interaction/InteractionContracts.h"

namespace game {

void HolderPlacement::Lock() {
    EventManager::UI::HideInteractionUI.Raise();
    EventManager::InputEvents::DisableInput.Raise();
}

void HolderPlacement::Finish(BaseInteractable* holder, IPickable* item,
                             const std::function<void(IPickable&)>& reset) {
    if (holder && item) {
        // The qualified call bypasses any override in the holder, so the base's own version runs.
        holder->BaseInteractable::InteractionAction(item);
        if (reset) reset(*item);
    }
    EventManager::InputEvents::EnableInput.Raise();
    EventManager::UI::ShowInteractionUI.Raise();
    EventManager::Interactions::EmptyHand.Raise();
}

void HolderPlacement::Run(BaseInteractable& holder, IPickable& item,
                          std::function<void(IPickable&)> reset) const {
    Lock();
    eng::Transform& t = item.Transform();
    // The world pose is kept, so the local tweens start from where the hand held the item and end
    // at the parent's origin.
    t.SetParent(dropPoint ? dropPoint : &holder.transform(), true);
    eng::DOScale(t, placedScale, kScaleSeconds);
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::Swoosh, 1.f);
    if (rotateSeconds) eng::DOLocalRotate(t, eng::Vector3{0.f}, *rotateSeconds);
    // The callback looks both objects up again on landing, since either may be gone by then.
    eng::Ref<BaseInteractable> holderRef(&holder);
    eng::Ref<eng::SceneObject> itemRef(&t.gameObject());
    eng::DOLocalJump(t, eng::Vector3{0.f}, kJumpHeight, 1, kJumpSeconds)
        .OnComplete([holderRef, itemRef, reset = std::move(reset)] {
            eng::SceneObject* o = itemRef.Get();
            Finish(holderRef.Get(), o ? o->GetComponent<IPickable>() : nullptr, reset);
        });
}

}  // namespace game
