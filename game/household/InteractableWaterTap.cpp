/*
 * Fills a held can under the tap in a locked, timed sequence and returns it to the hand.
 * InteractionAction hangs the can under the tap, then queues two steps: one starts the water and
 * progress display, the other stops the water, completes the use, changes the can's type and picks
 * it up again. An empty-handed use turns the water on without this sequence.
 */
#include "game/household/InteractableWaterTap.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/time/tween/TransformTweens.h"
#include "game/framework/EventManager.h"
#include "game/framework/PlayerReferenceManager.h"
#include "game/household/TapWater.h"
#include "game/interaction/BasePickableObject.h"
#include "game/interaction/ItemType.h"
#include "game/player/PlayerInteractionHandler.h"

namespace game {

void InteractableWaterTap::IdleInteraction(IPickable* pickable) {
    HouseholdAppliance::IdleInteraction(pickable);
    TapWater::TurnOn(waterParticle.Get());
}

void InteractableWaterTap::InteractionAction(IPickable* pickable) {
    if (Refuses(pickable)) return;
    _frame.Lock(ApplianceFrame::LockOrder::InputFirst);
    PlayerReferenceManager* refs = PlayerParts::Refs();
    // Looked up now and kept for the last step, 2.3 s later. Without player references it stays
    // empty, and the can is filled but not picked up.
    eng::Ref<PlayerInteractionHandler> hands(refs ? refs->playerInteractionHandler.Get() : nullptr);
    eng::Transform& can = pickable->Transform();
    can.SetParent(dropPos.Get(), true);
    // Done after the parent changes, so the can gets its scale back under the new parent.
    if (auto* prop = can.gameObject().GetComponent<BasePickableObject>()) prop->ResetScale();
    eng::DOLocalRotate(can, eng::Vector3{0.f}, 0.25f);
    eng::DOLocalMove(can, eng::Vector3{0.f}, kRunAt);

    eng::Ref<InteractableWaterTap> self(this);
    eng::Ref<eng::SceneObject> item(&can.gameObject());
    // The can arrives at 0.3 s, just as the water starts, and 0.3 + 2 s of filling gives the 2.3 s
    // of kDoneAt. The three constants have to change together.
    _frame.Play(*this, {{kRunAt,
                         [self] {
                             InteractableWaterTap* t = self.Get();
                             if (!t) return;
                             EventManager::UI::ShowProcessUI.Raise(t->transform().position(),
                                                                   kProcessSeconds);
                             EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::WaterSplash, 1.f);
                             if (eng::ParticleSystem* w = t->waterParticle.Get()) w->Play();
                         }},
                        {kDoneAt, [self, item, hands] {
                             InteractableWaterTap* t = self.Get();
                             if (!t) return;
                             // Stops the water first, whether or not the can still exists.
                             if (eng::ParticleSystem* w = t->waterParticle.Get()) w->Stop();
                             eng::SceneObject* o = item.Get();
                             IPickable* filled = o ? o->GetComponent<IPickable>() : nullptr;
                             // Calls the base version directly, as this class's override would
                             // start another filling. It runs before ChangeItemType, so the use is
                             // handled while the can still has its old type.
                             if (filled) t->HouseholdAppliance::InteractionAction(filled);
                             // Comes before the check for a missing can: returning first would
                             // leave the frame locked.
                             t->_frame.Unlock();
                             if (!filled) return;
                             if (auto* changeable = o->GetComponent<IChangeable>())
                                 changeable->ChangeItemType(ItemType::FilledWaterCan);
                             // Back into the hand, even one that forgot the can when the use began.
                             if (PlayerInteractionHandler* h = hands.Get())
                                 h->PickItem(filled, o->GetComponent<eng::Collider>());
                         }}});
}

void InteractableWaterTap::ToggleParticle() {
    // Also works without a particle system assigned only as far as TapWater accepts null, so
    // ReferencesSet lists waterParticle as required.
    TapWater::Toggle(waterParticle.Get());
}

bool InteractableWaterTap::ReferencesSet() {
    return ApplianceFrame::CheckReferences(
        *this, {{"dropPos", bool(dropPos)}, {"waterParticle", bool(waterParticle)}});
}

void InteractableWaterTap::Reflect(eng::FieldTable<InteractableWaterTap>& f) {
    f.Add("dropPos", &InteractableWaterTap::dropPos)
        .Add("waterParticle", &InteractableWaterTap::waterParticle);
}

}  // namespace game
