/*
 * Turns a held apple into a glass of juice on a fixed timeline. MakeJuice locks the frame, puts
 * the apple in the jug and gives the frame four timed steps: look, juice, show the glass, finish.
 * The last one calls CompleteAction, which unlocks, empties the hand and then reports the use. The
 * steps hold Refs and look the objects up again, since the juicer or the apple may be gone by the
 * time they run.
 */
#include "game/household/InteractableJuicer.h"

#include "engine/core/Reflection.h"
#include "engine/time/tween/TransformTweens.h"
#include "game/framework/EventManager.h"
#include "game/household/PropReturn.h"
#include "game/interaction/ItemType.h"
#include "game/player/MovementController.h"
#include "game/player/PlayerLook.h"

namespace game {

namespace {
constexpr float kLookSeconds = 0.2f;
constexpr float kBarDrop = 0.15f;
constexpr float kFillFrom = 0.1f;
// The scale the juice is left with when hidden. The next juicing keeps its x and y of 1 and starts
// z again at kFillFrom.
const eng::Vector3 kFillLeft{1.f, 1.f, 0.15f};
}  // namespace

void InteractableJuicer::InteractionAction(IPickable* pickable) {
    if (Refuses(pickable)) return;
    // Both the list and the held item must say Apple, so another item on the list does nothing
    // here. Apple belongs in the list once, as each matching entry starts MakeJuice.
    for (ItemType accepted : requiredItems)
        if (accepted == ItemType::Apple && pickable->ItemType() == accepted) MakeJuice(*pickable);
}

void InteractableJuicer::MakeJuice(IPickable& pickable) {
    _frame.Lock(ApplianceFrame::LockOrder::InteractionUIFirst);
    eng::Transform& apple = pickable.Transform();
    // The world pose is kept on the change of parent and then only the position is zeroed, so the
    // apple lands at the jug's origin with its own rotation and size.
    apple.SetParent(jugBody.Get(), true);
    apple.SetLocalPosition(eng::Vector3{0.f});
    if (MovementController* body = PlayerParts::Body())
        eng::DOMove(body->transform(), interactionPos->position(), kStepInSeconds);

    eng::Ref<InteractableJuicer> self(this);
    eng::Ref<eng::SceneObject> item(&apple.gameObject());
    // Times count from the start: the walk ends at 0.5, juice rises from 1.5 to 6.5, and the end
    // comes at 7.5. A change to kJuiceSeconds needs kFullAt and kDoneAt moved with it.
    _frame.Play(*this, {{kStepInSeconds,
                         [self] {
                             if (InteractableJuicer* j = self.Get())
                                 PlayerLook::LookAtTarget(j->transform().position(), kLookSeconds);
                         }},
                        {kJuiceAt,
                         [self] {
                             InteractableJuicer* j = self.Get();
                             if (!j) return;
                             EventManager::UI::ShowProcessUI.Raise(
                                 j->transform().position() - eng::Vector3{0.f, kBarDrop, 0.f}, kJuiceSeconds);
                             if (eng::ParticleSystem* g = j->grind.Get()) g->Play();
                             EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::Juicer, 1.f);
                             if (eng::SceneObject* fill = j->juiceFill.Get()) {
                                 fill->SetActive(true);
                                 eng::Transform& f = fill->transform();
                                 eng::Vector3 scale = f.localScale();
                                 // Only z grows, from 0.1 to 1; x and y keep the values the fill
                                 // already has.
                                 f.SetLocalScale({scale.x, scale.y, kFillFrom});
                                 eng::DOScale(f, eng::Vector3{scale.x, scale.y, 1.f}, kJuiceSeconds);
                             }
                         }},
                        {kFullAt,
                         [self, item] {
                             InteractableJuicer* j = self.Get();
                             if (!j) return;
                             EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::OvenBell, 1.f);
                             // The glass appears in the same step that hides the juice in the jug,
                             // so the juice seems to move over.
                             if (eng::SceneObject* glass = j->juiceGlass.Get()) glass->SetActive(true);
                             if (eng::SceneObject* fill = j->juiceFill.Get()) {
                                 fill->transform().SetLocalScale(kFillLeft);
                                 fill->SetActive(false);
                             }
                             // The last step looks the same apple up again a second later to
                             // report it, so the object has to outlive this one.
                             eng::SceneObject* o = item.Get();
                             if (IPickable* apple = o ? o->GetComponent<IPickable>() : nullptr)
                                 PropReturn::HideAndReturn(*apple, kReturnSeconds);
                         }},
                        {kDoneAt, [self, item] {
                             InteractableJuicer* j = self.Get();
                             eng::SceneObject* o = item.Get();
                             // If the apple is gone, null is passed on and the frame is still
                             // unlocked.
                             if (j) j->CompleteAction(o ? o->GetComponent<IPickable>() : nullptr);
                         }}});
}

void InteractableJuicer::CompleteAction(IPickable* pickable) {
    if (eng::ParticleSystem* g = grind.Get()) g->Stop();
    _frame.Unlock();
    EventManager::Interactions::EmptyHand.Raise();
    // Reported last, so listeners find the frame unlocked and the hand empty. The base is named
    // because a plain call would enter this class's override again.
    HouseholdAppliance::InteractionAction(pickable);
}

bool InteractableJuicer::ReferencesSet() {
    // All five are required, though interactionPos is the one MakeJuice dereferences without a
    // check of its own.
    return ApplianceFrame::CheckReferences(*this, {{"interactionPos", bool(interactionPos)},
                                                   {"jugBody", bool(jugBody)},
                                                   {"grind", bool(grind)},
                                                   {"juiceFill", bool(juiceFill)},
                                                   {"juiceGlass", bool(juiceGlass)}});
}

void InteractableJuicer::Reflect(eng::FieldTable<InteractableJuicer>& f) {
    f.Add("interactionPos", &InteractableJuicer::interactionPos)
        .Add("jugBody", &InteractableJuicer::jugBody)
        .Add("grind", &InteractableJuicer::grind)
        .Add("juiceFill", &InteractableJuicer::juiceFill)
        .Add("juiceGlass", &InteractableJuicer::juiceGlass);
}

}  // namespace game
