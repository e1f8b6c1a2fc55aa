/*
 * Handles throwing a trash bag away and working the lid by hand. A throw locks the player, turns
 * the view to the bin, opens the lid, lets the bag jump in while it is scaled, then closes the lid
 * and finishes the placement. The bag is hidden and returned later, not destroyed. The steps are
 * chained through callbacks that resolve the bin and the bag again, since either may be gone by
 * then.
 */
#include "game/household/InteractableBin.h"

#include "engine/core/Reflection.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"
#include "game/framework/EventManager.h"
#include "game/household/HolderPlacement.h"
#include "game/household/PropReturn.h"
#include "game/interaction/ItemType.h"
#include "game/player/PlayerLook.h"

namespace game {

void InteractableBin::InteractionAction(IPickable* pickable) {
    if (!pickable) return;
    // The bin's own list is what is tested here, not the item's type. Each TrashBag entry starts a
    // throw, so there should be just one.
    for (ItemType accepted : requiredItems)
        if (accepted == ItemType::TrashBag) ThrowTrash(*pickable);
}

void InteractableBin::IdleInteraction(IPickable* /*pickable*/) {
    TogglePosition();
    // Played after the toggle, so isOpen already holds the new state: opening a closed lid gives
    // onClip, closing it gives offClip.
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(isOpen ? onClip : offClip, 1.f);
}

void InteractableBin::ThrowTrash(IPickable& pickable) {
    // Each way out of the throw has to end in HolderPlacement::Finish, the counterpart of this
    // lock. That is why the branches for a lost bin or a lost bag call it with nulls.
    HolderPlacement::Lock();
    eng::Ref<eng::SceneObject> item(&pickable.Transform().gameObject());
    eng::Ref<InteractableBin> self(this);
    const eng::Vector3 look = transform().position() + eng::Vector3{0.f, kLookRaise, 0.f};
    PlayerLook::LookAtTarget(
        look, kLookSeconds,
        [self, item] {
            if (InteractableBin* bin = self.Get())
                bin->DropIn(item);
            else
                HolderPlacement::Finish(nullptr, nullptr, {});
        },
        kLookSeconds);
}

void InteractableBin::DropIn(eng::Ref<eng::SceneObject> item) {
    eng::SceneObject* o = item.Get();
    if (!o) {
        HolderPlacement::Finish(nullptr, nullptr, {});
        return;
    }
    Open();
    eng::Transform& t = o->transform();
    // The jump below ends at local zero, so the bag must be a child of the bin first; otherwise it
    // would head for another origin.
    t.SetParent(&transform(), true);
    eng::DOScale(t, trashScale, HolderPlacement::kScaleSeconds);
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::Swoosh, 1.f);
    eng::Ref<InteractableBin> self(this);
    eng::DOLocalJump(t, eng::Vector3{0.f}, HolderPlacement::kJumpHeight, 1, HolderPlacement::kJumpSeconds)
        .OnComplete([self, item] {
            InteractableBin* bin = self.Get();
            // The lid closes before the bag is handled, and also when the bag has gone missing in
            // flight.
            if (bin) bin->Close();
            eng::SceneObject* obj = item.Get();
            // Looked up only on landing. The reset goes in as a callback and does nothing if the
            // bin no longer exists.
            HolderPlacement::Finish(bin, obj ? obj->GetComponent<IPickable>() : nullptr,
                                    [self](IPickable& p) {
                                        if (InteractableBin* b = self.Get()) b->ResetObject(p);
                                    });
        });
}

void InteractableBin::TogglePosition() {
    if (isOpen)
        Close();
    else
        Open();
}

void InteractableBin::Open() {
    MoveLid(openPos, openRot);
    // Changes at once although the lid needs 0.35 seconds, so a toggle in mid-movement turns the
    // lid back instead of repeating the same move.
    isOpen = true;
}

void InteractableBin::Close() {
    MoveLid(closePos, closeRot);
    isOpen = false;
}

void InteractableBin::MoveLid(eng::Vector3 pos, eng::Vector3 rot) {
    eng::SceneObject* lid = _lid.Get();
    // Without a lid nothing moves, yet Open and Close still change isOpen, so the sounds keep
    // alternating.
    if (!lid) return;
    // Stops an unfinished opposite movement, which would otherwise compete with the new tweens
    // over the same transform.
    eng::Tween::Kill(lid->transform());
    eng::DOLocalMove(lid->transform(), pos, kLidSeconds);
    eng::DOLocalRotate(lid->transform(), rot, kLidSeconds);
}

void InteractableBin::ResetObject(IPickable& pickable) {
    // The 15 seconds are the wait before the bag is back.
    PropReturn::HideAndReturn(pickable, kReturnSeconds);
}

void InteractableBin::Reflect(eng::FieldTable<InteractableBin>& f) {
    f.Add("_lid", &InteractableBin::_lid)
        .Add("trashScale", &InteractableBin::trashScale, eng::Vector3{1.f})
        .Add("onClip", &InteractableBin::onClip, SoundEffect::None)
        .Add("openPos", &InteractableBin::openPos)
        .Add("openRot", &InteractableBin::openRot)
        .Add("offClip", &InteractableBin::offClip, SoundEffect::None)
        .Add("closePos", &InteractableBin::closePos)
        .Add("closeRot", &InteractableBin::closeRot)
        .Add("isOpen", &InteractableBin::isOpen, false);
}

}  // namespace game
