/*
 * Runs a timed warming job on a held bottle. A press that is not refused is counted through the
 * base class, then BottlePlacement locks the frame, moves the bottle from the hand to
 * feederDropPoint and starts a timeline of delayed steps. The last step changes the item type,
 * gives the bottle back to its former parent and unlocks the frame. The hand's pose is captured
 * before the bottle changes parent, and scene objects are looked up again when a step runs, since
 * they may be gone by then.
 */
#include "game/household/InteractableFeederHeater.h"

#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/time/tween/TransformTweens.h"
#include "game/framework/EventManager.h"
#include "game/interaction/ItemType.h"

namespace game {

namespace {
constexpr float kSinkDepth = 1.f;
}  // namespace

// The use counts at the press, before the bottle is filled, whatever the list holds.
void InteractableFeederHeater::InteractionAction(IPickable* pickable) {
    if (Refuses(pickable)) return;
    HouseholdAppliance::InteractionAction(pickable);
    for (ItemType accepted : requiredItems) {
        // Each matching entry runs a placement, so the list should name the empty bottle once.
        if (accepted != ItemType::MilkEmptyBottle) continue;
        BottlePlacement(*pickable);
        if (auto* containable = pickable->Transform().gameObject().GetComponent<IContainable>()) {
            eng::Ref<InteractableFeederHeater> self(this);
            containable->SetOnContainedPickUp([self] {
                if (InteractableFeederHeater* h = self.Get()) h->OnContainedFeederPickUp();
            });
        }
    }
}

void InteractableFeederHeater::BottlePlacement(IPickable& pickable) {
    eng::Transform& bottle = pickable.Transform();
    // These values are local to the hand, so they must be read before SetParent; afterwards the
    // same calls would answer relative to the drop point.
    const eng::Vector3 handPosition = bottle.localPosition();
    const eng::Vector3 handAngles = bottle.localEulerAngles();
    const eng::Vector3 handScale = bottle.localScale();
    eng::Ref<eng::Transform> holder(bottle.parent());
    _frame.Lock(ApplianceFrame::LockOrder::InputFirst);
    bottle.SetParent(feederDropPoint.Get(), true);
    bottle.SetLocalPosition(eng::Vector3{0.f});
    bottle.SetLocalRotation(eng::QuaternionIdentity());
    bottle.SetLocalScale(feederScale);
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::OvenBeep, 1.f);
    if (eng::SceneObject* e = effects.Get()) e->SetActive(true);
    // The tween moves the drop point and the bottle rides along as its child. Both moves are
    // relative and cancel out: down 1 from 0 to 1 s, still until 3 s, up 1 until 4 s, so the point
    // is back at its height for the next bottle.
    if (eng::Transform* p = feederDropPoint.Get()) eng::DOLocalMoveY(*p, -kSinkDepth, 1.f).SetRelative();
    if (eng::ParticleSystem* s = steam.Get()) s->Play();

    eng::Ref<InteractableFeederHeater> self(this);
    eng::Ref<eng::SceneObject> item(&bottle.gameObject());
    _frame.Play(*this, {{kRiseAt,
                         [self] {
                             InteractableFeederHeater* h = self.Get();
                             if (eng::Transform* p = h ? h->feederDropPoint.Get() : nullptr)
                                 eng::DOLocalMoveY(*p, kSinkDepth, 1.f).SetRelative();
                         }},
                        {kDoneAt, [self, item, holder, handPosition, handAngles, handScale] {
                             InteractableFeederHeater* h = self.Get();
                             if (!h) return;
                             // A bottle destroyed meanwhile skips only the hand-back; the bell,
                             // the effects and the unlock still follow.
                             if (eng::SceneObject* o = item.Get()) {
                                 if (auto* changeable = o->GetComponent<IChangeable>())
                                     changeable->ChangeItemType(ItemType::MilkFilledBottle);
                                 eng::Transform& t = o->transform();
                                 t.SetParent(h->transform().parent(), true);
                                 // If the old holder is gone, the bottle stays under the heater's
                                 // parent and not under the drop point, which would carry it along
                                 // on the next use.
                                 if (eng::Transform* hand = holder.Get()) t.SetParent(hand, true);
                                 eng::DOLocalMove(t, handPosition, 0.2f);
                                 eng::DOLocalRotate(t, handAngles, 0.15f);
                                 eng::DOScale(t, handScale, 0.15f);
                             }
                             EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::OvenBell, 1.f);
                             if (eng::SceneObject* e = h->effects.Get()) e->SetActive(false);
                             // The unlock comes as the return tweens start, so the bottle still
                             // glides for up to 0.2 s after it.
                             h->_frame.Unlock();
                         }}});
}

void InteractableFeederHeater::OnContainedFeederPickUp() {
    if (auto* own = gameObject().GetComponent<eng::Collider>()) own->SetEnabled(true);
}

bool InteractableFeederHeater::ReferencesSet() {
    return ApplianceFrame::CheckReferences(
        *this,
        {{"feederDropPoint", bool(feederDropPoint)}, {"effects", bool(effects)}, {"steam", bool(steam)}});
}

void InteractableFeederHeater::Reflect(eng::FieldTable<InteractableFeederHeater>& f) {
    f.Add("feederDropPoint", &InteractableFeederHeater::feederDropPoint)
        .Add("feederScale", &InteractableFeederHeater::feederScale, eng::Vector3{1.f})
        .Add("effects", &InteractableFeederHeater::effects)
        .Add("steam", &InteractableFeederHeater::steam);
}

}  // namespace game
