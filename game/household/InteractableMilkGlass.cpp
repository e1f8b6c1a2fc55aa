/*
 * Pours milk along a fixed timeline and turns the glass itself into the filled item.
 * InteractionAction lets a held milk box through to MilkFillInteraction, which locks the controls,
 * prepares the glass and the arm rig and queues the timed steps. The last step calls Poured, which
 * makes the glass solid again, switches the rig off, sends the box away and unlocks. Arm empties
 * the glass for a new task, and the pour raises the same scale value again.
 */
#include "game/household/InteractableMilkGlass.h"

#include "engine/anim/TwoBoneIKConstraint.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"
#include "game/framework/EventManager.h"
#include "game/framework/PlayerReferenceManager.h"
#include "game/household/ArmReach.h"
#include "game/household/PropReturn.h"
#include "game/household/TaskHooks.h"
#include "game/interaction/ItemType.h"
#include "game/player/MovementController.h"
#include "game/player/PlayerLook.h"

namespace game {

namespace {
constexpr float kLookSeconds = 0.2f;

// Looked up at each use; without a reference manager the result is an empty Ref.
eng::Ref<eng::Transform> PourTarget() {
    PlayerReferenceManager* refs = PlayerParts::Refs();
    return refs ? refs->milkPourIkTarget : eng::Ref<eng::Transform>{};
}
}  // namespace

void InteractableMilkGlass::Awake() {
    // Set before the base Awake, so that base code reading the flag there already sees it.
    hooksTasks = true;
    HouseholdAppliance::Awake();
}

bool InteractableMilkGlass::ConcernsTask(const Task& task) {
    return TaskHooks::FirstStepUses(task, ItemType::MilkBox);
}

void InteractableMilkGlass::Arm(const Task& /*task*/) {
    // Empty again for the new attempt.
    if (eng::SceneObject* fill = milkFill.Get()) fill->transform().SetLocalScale({1.f, 0.f, 1.f});
}

void InteractableMilkGlass::InteractionAction(IPickable* pickable) {
    if (Refuses(pickable)) return;
    // The glass must list MilkBox among its required items and the hand must hold one; another
    // accepted item does nothing here.
    for (ItemType accepted : requiredItems)
        if (accepted == ItemType::MilkBox && pickable->ItemType() == accepted) MilkFillInteraction(*pickable);
}

void InteractableMilkGlass::SetSolid(bool solid) {
    // A trigger collider reports overlaps but does not block, so the player and the box can come
    // close to the glass.
    if (auto* c = gameObject().GetComponent<eng::Collider>()) c->isTrigger = !solid;
}

void InteractableMilkGlass::MilkFillInteraction(IPickable& pickable) {
    // The glass stays put while the box tips over it, and after.
    SetSolid(false);
    if (auto* body = gameObject().GetComponent<eng::Rigidbody>()) body->isKinematic = true;
    _frame.Lock(ApplianceFrame::LockOrder::InteractionUIFirst);
    ArmReach::SetRig(true);
    // The rig comes on with no influence, so the arm keeps its animated pose until Blend raises
    // the weight; starting higher would make it jump.
    if (eng::TwoBoneIKConstraint* arm = ArmReach::Arm()) arm->weight = 0.f;
    if (MovementController* body = PlayerParts::Body())
        eng::DOMove(body->transform(), pourPos->position(), kStepInSeconds);

    eng::Ref<InteractableMilkGlass> self(this);
    // The last step runs seconds later, when the box may be gone, so a Ref is kept and tested at
    // each use.
    eng::Ref<eng::SceneObject> box(&pickable.Transform().gameObject());
    // Times count from the start of the sequence: look at 0.5 s, count and tilt at 1.5, stream and
    // fill at 1.7, arm back at 3.7, Poured at 4.2.
    _frame.Play(
        *this,
        {{kStepInSeconds,
          [self] {
              if (InteractableMilkGlass* g = self.Get())
                  PlayerLook::LookAtTarget(g->transform().position(), kLookSeconds);
          }},
         {kPourAt,
          [self, box] {
              // The call below names the base class because a plain virtual call would come back
              // to this class's override and start the pour again.
              InteractableMilkGlass* g = self.Get();
              eng::SceneObject* o = box.Get();
              if (!g) return;
              // Counted when the pour starts as well as when it ends.
              g->HouseholdAppliance::InteractionAction(o ? o->GetComponent<IPickable>() : nullptr);
              ArmReach::Blend(1.f, kTiltSeconds, PourTarget());
          }},
         {kPourAt + kTiltSeconds,
          [self, box] {
              InteractableMilkGlass* g = self.Get();
              if (!g) return;
              eng::SceneObject* o = box.Get();
              if (auto* stream = o ? o->GetComponentInChildren<eng::ParticleSystem>() : nullptr)
                  stream->Play();
              EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::PourWater, 1.f);
              if (eng::SceneObject* fill = g->milkFill.Get()) {
                  eng::Transform& f = fill->transform();
                  // Only the height grows to 1; width and depth keep their present scale.
                  eng::Vector3 full = f.localScale();
                  full.y = 1.f;
                  eng::DOScale(f, full, kFillSeconds);
              }
          }},
         {kPourAt + kTiltSeconds + kFillSeconds, [] { ArmReach::Blend(0.f, kBackSeconds, PourTarget()); }},
         {kPourAt + kTiltSeconds + kFillSeconds + kBackSeconds, [self, box] {
              if (InteractableMilkGlass* g = self.Get()) g->Poured(box);
          }}});
}

void InteractableMilkGlass::Poured(eng::Ref<eng::SceneObject> milkBox) {
    SetSolid(true);
    if (auto* own = gameObject().GetComponent<IChangeable>()) own->ChangeItemType(ItemType::FilledMilkGlass);
    ArmReach::SetRig(false);
    IPickable* box = milkBox ? milkBox->GetComponent<IPickable>() : nullptr;
    // The type is read before the box is sent away. If the box has vanished MilkBox stands in, so
    // the use event still goes out.
    const ItemType poured = box ? box->ItemType() : ItemType::MilkBox;
    if (box) PropReturn::HideAndReturn(*box, kReturnSeconds);
    EventManager::Interactions::ItemUseEvent.Raise(poured, interactableType);
    _frame.Unlock();
    EventManager::Interactions::EmptyHand.Raise();
}

bool InteractableMilkGlass::ReferencesSet() {
    return ApplianceFrame::CheckReferences(*this, {{"pourPos", bool(pourPos)}, {"milkFill", bool(milkFill)}});
}

void InteractableMilkGlass::Reflect(eng::FieldTable<InteractableMilkGlass>& f) {
    f.Add("pourPos", &InteractableMilkGlass::pourPos).Add("milkFill", &InteractableMilkGlass::milkFill);
}

}  // namespace game
