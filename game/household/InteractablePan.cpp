/*
 * Cooks two foods along separate paths chosen by the held item's kind. Sushi locks the player,
 * goes into the pan under a moving lid, and after boiling is changed in place and offered for
 * pick-up; taking it calls OnFoodPickUp, which closes the pan. An egg is put away and a separate
 * fried egg grows in its stead, with no lock. Both paths use _frame for their timed steps, and
 * sushi chains a second step from OnSushiCooked, where the lock is finally released.
 */
#include "game/household/InteractablePan.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/time/tween/TransformTweens.h"
#include "game/framework/EventManager.h"
#include "game/household/PropReturn.h"
#include "game/interaction/GenericBasePickable.h"
#include "game/interaction/ItemType.h"
#include "game/player/PlayerLook.h"

namespace game {

namespace {
constexpr float kLookSeconds = 0.2f;
constexpr float kBarDrop = 0.15f;

// Does nothing for an object without a collider.
void SetCollider(eng::SceneObject& o, bool on) {
    if (auto* c = o.GetComponent<eng::Collider>()) c->SetEnabled(on);
}
}  // namespace

void InteractablePan::InteractionAction(IPickable* pickable) {
    if (Refuses(pickable)) return;
    // Only the held kind's entry runs: an egg is never boiled, sushi never fried.
    for (ItemType accepted : requiredItems) {
        if (accepted != pickable->ItemType()) continue;
        if (accepted == ItemType::Sushi) {
            SushiBoil(*pickable);
            // Registered while the boil is starting, well before the sushi is offered. This
            // callback is what switches the pan's collider back on, stops the steam and closes the
            // lid.
            if (auto* containable = pickable->Transform().gameObject().GetComponent<IContainable>()) {
                eng::Ref<InteractablePan> self(this);
                containable->SetOnContainedPickUp([self] {
                    if (InteractablePan* p = self.Get()) p->OnFoodPickUp();
                });
            }
        } else if (accepted == ItemType::Egg) {
            // An egg goes through the base action at once. Sushi takes no base call and raises its
            // use event itself when cooked.
            HouseholdAppliance::InteractionAction(pickable);
            EggPlacement(*pickable);
        }
    }
}

// Without a lid nothing moves and onComplete is never called, so work that must happen regardless
// cannot be placed in it.
void InteractablePan::MoveLid(eng::Vector3 to, std::function<void()> onComplete) {
    eng::Transform* l = lid.obj.Get();
    if (!l) return;
    eng::TweenHandle move = eng::DOLocalMove(*l, to, kLidSeconds);
    if (onComplete) move.OnComplete(std::move(onComplete));
}

// Timeline: the lid is open at 0.6 s and the food drops in, the lid is shut again at 1.2 s, and at
// 4 s OnSushiCooked reopens it, finishing at 4.6 s, which is kCookedAt.
void InteractablePan::SushiBoil(IPickable& pickable) {
    _frame.Lock(ApplianceFrame::LockOrder::InputFirst);
    PlayerLook::LookAtTarget(transform().position(), kLookSeconds);
    eng::Ref<InteractablePan> self(this);
    eng::Ref<eng::SceneObject> item(&pickable.Transform().gameObject());
    MoveLid(lid.openPos, [self, item] {
        InteractablePan* p = self.Get();
        eng::SceneObject* o = item.Get();
        // The lid takes 0.6 s to open, and pan or sushi may have gone in that time.
        if (!p || !o) return;
        EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::Frying, 1.f);
        eng::Transform& food = o->transform();
        // Position, rotation and scale are all overwritten after the parenting, so the food sits
        // exactly on the drop point however it was held.
        food.SetParent(p->foodDropPoint.Get(), true);
        food.SetLocalPosition(eng::Vector3{0.f});
        food.SetLocalRotation(eng::QuaternionIdentity());
        food.SetLocalScale(p->foodScale);
        EventManager::Interactions::EmptyHand.Raise();
        if (eng::ParticleSystem* s = p->steam.Get()) s->Play();
        p->MoveLid(p->lid.closePos);
    });
    EventManager::UI::ShowProcessUI.Raise(transform().position() - eng::Vector3{0.f, kBarDrop, 0.f},
                                          kBoilSeconds);
    // Counted from the start of the lid's opening, like the bar, so the food itself is in the pan
    // for about 3.4 of the 4 s.
    _frame.Play(*this, {{kBoilSeconds, [self, item] {
                             InteractablePan* p = self.Get();
                             eng::SceneObject* o = item.Get();
                             if (p) p->OnSushiCooked(o ? o->GetComponent<IPickable>() : nullptr);
                         }}});
}

// Accepts null for sushi that vanished while boiling: the use is still reported and the player
// still released, only the change and the pick-up are skipped.
void InteractablePan::OnSushiCooked(IPickable* food) {
    eng::Ref<InteractablePan> self(this);
    eng::Ref<eng::SceneObject> item(food ? &food->Transform().gameObject() : nullptr);
    // Played as a step of the frame so a pan that goes away now leaves the sushi uncooked.
    MoveLid(lid.openPos);
    _frame.Play(*this, {{kLidSeconds, [self, item] {
                             InteractablePan* p = self.Get();
                             eng::SceneObject* o = item.Get();
                             if (!p) return;
                             if (o) {
                                 // OnUse runs while the prop is still raw; its kind changes
                                 // afterwards.
                                 if (auto* usable = o->GetComponent<IUsable>()) usable->OnUse();
                                 if (auto* changeable = o->GetComponent<IChangeable>())
                                     changeable->ChangeItemType(ItemType::CookedSushi);
                             }
                             // Reports the kind that was put in, although the prop is already
                             // cooked sushi by now.
                             EventManager::Interactions::ItemUseEvent.Raise(ItemType::Sushi,
                                                                            p->interactableType);
                             // Releases the lock taken in SushiBoil 4.6 s earlier; the sushi path
                             // has no other unlock.
                             p->_frame.Unlock();
                             // The pan steps aside for the ray until the sushi is taken out of it.
                             SetCollider(p->gameObject(), false);
                             if (o) p->MakeAvailableForPickup(o->GetComponent<IPickable>());
                         }}});
}

// Reverses what cooking left behind: steam running, collider off and lid open.
void InteractablePan::OnFoodPickUp() {
    if (eng::ParticleSystem* s = steam.Get()) s->Stop();
    SetCollider(gameObject(), true);
    MoveLid(lid.closePos);
}

void InteractablePan::EggPlacement(IPickable& pickable) {
    PropReturn::HideAndReturn(pickable, kEggReturnSeconds);
    GenericBasePickable* egg = friedEgg.Get();
    eng::SceneObject& o = egg->gameObject();
    o.SetActive(true);
    // The reset comes before the collider and scale are set, so it cannot undo them. The second
    // activation makes sure the egg is showing whatever state the reset leaves.
    egg->ResetObject();
    o.SetActive(true);
    // Keeps the egg from being hit by the ray while it is still growing.
    SetCollider(o, false);
    o.transform().SetLocalScale(eng::Vector3{0.f});
    // Growth, bar and the step that offers the egg all last 3 s, so it becomes available just as
    // it reaches its full scale of 0.04.
    eng::DOScale(o.transform(), kFriedEggScale, kFrySeconds);
    if (eng::ParticleSystem* s = steam.Get()) s->Play();
    EventManager::UI::ShowProcessUI.Raise(transform().position(), kFrySeconds);
    eng::Ref<InteractablePan> self(this);
    eng::Ref<GenericBasePickable> fried(egg);
    // No lock: the player may walk off at once, and the egg is ready whether or not the pan is looked at.
    _frame.Play(*this, {{kFrySeconds, [self, fried] {
                             InteractablePan* p = self.Get();
                             if (p && fried) p->MakeAvailableForPickup(fried.Get());
                         }}});
}

bool InteractablePan::Cooks(ItemType item) const {
    return std::ranges::find(requiredItems, item) != requiredItems.end();
}

bool InteractablePan::ReferencesSet() {
    // A reference counts as set when the pan does not cook the food that needs it. With only Egg
    // in requiredItems, the lid and drop point may be empty, but friedEgg must be there; steam is
    // needed either way.
    const bool boils = Cooks(ItemType::Sushi), fries = Cooks(ItemType::Egg);
    return ApplianceFrame::CheckReferences(*this, {{"steam", bool(steam)},
                                                   {"lid.obj", !boils || bool(lid.obj)},
                                                   {"foodDropPoint", !boils || bool(foodDropPoint)},
                                                   {"friedEgg", !fries || bool(friedEgg)}});
}

bool InteractablePan::FitsSequence(IPickable& pickable) {
    // Sushi turns cooked: only a changeable prop can.
    if (pickable.ItemType() == ItemType::Sushi)
        return pickable.Transform().gameObject().GetComponent<IChangeable>() != nullptr;
    // An egg needs no such ability, because it is replaced by another prop instead of being
    // changed.
    return true;
}

void InteractablePan::Lid::Reflect(eng::FieldTable<Lid>& f) {
    f.Add("obj", &Lid::obj)
        .Add("openPos", &Lid::openPos, eng::Vector3{0.f})
        .Add("closePos", &Lid::closePos, eng::Vector3{0.f});
}

void InteractablePan::Reflect(eng::FieldTable<InteractablePan>& f) {
    // foodScale starts at one, since a zero scale would make the sushi vanish when it drops in.
    f.Add("lid", &InteractablePan::lid)
        .Add("foodDropPoint", &InteractablePan::foodDropPoint)
        .Add("foodScale", &InteractablePan::foodScale, eng::Vector3{1.f})
        .Add("steam", &InteractablePan::steam)
        .Add("friedEgg", &InteractablePan::friedEgg);
}

}  // namespace game
