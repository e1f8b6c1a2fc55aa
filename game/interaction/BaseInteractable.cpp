/*
 * Decides what happens when an object in the scene is used, with or without an item in hand.
 * `Interact` sends an accepted item to `InteractionAction` and anything else to `IdleInteraction`
 * if there is an idle action. Highlights and waypoints both go through `_hint`, which works on the
 * outline found in `Awake`.
 */
#include "game/interaction/BaseInteractable.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/time/Time.h"
#include "game/framework/EventManager.h"
#include "game/interaction/BasePickableObject.h"
#include "game/interaction/HintOutline.h"

namespace game {

namespace {
constexpr float kCallOutGap = 2.f;
}  // namespace

// An empty `requiredItems` accepts no item at all, and empty hands are never accepted.
bool BaseInteractable::Accepts(IPickable* pickable) const {
    if (!pickable) return false;
    return std::ranges::find(requiredItems, pickable->ItemType()) != requiredItems.end();
}

bool BaseInteractable::CanInteract(IPickable* pickable) {
    return Accepts(pickable) || HasIdleAction();
}

// An accepted item wins over the idle action. The idle action also receives items that do not fit,
// and null for empty hands.
void BaseInteractable::Interact(IPickable* pickable) {
    if (Accepts(pickable))
        InteractionAction(pickable);
    else if (HasIdleAction())
        IdleInteraction(pickable);
}

std::string BaseInteractable::Name() {
    return gameObject().name;
}

void BaseInteractable::IdleInteraction(IPickable* /*pickable*/) {
    if (experienceType == ExperienceType::SimpleInteraction)
        EventManager::Experience::AddInteractExperience.Raise(interactableType);
}

// The use is announced before the item's own `OnUse` runs. A null `pickable` is reported as
// `ItemType::None` and ends there.
void BaseInteractable::InteractionAction(IPickable* pickable) {
    EventManager::Haptics::PlayHaptic.Raise(GameHaptic::Success);
    EventManager::Interactions::ItemUseEvent.Raise(pickable ? pickable->ItemType() : game::ItemType::None,
                                                   interactableType);
    if (!pickable) return;
    if (auto* usable = pickable->Transform().gameObject().GetComponent<IUsable>()) usable->OnUse();
}

void BaseInteractable::MakeAvailableForPickup(IPickable* pickable) {
    if (!pickable) return;
    if (auto* c = pickable->Transform().gameObject().GetComponent<eng::Collider>()) c->SetEnabled(true);
}

// Returning true also starts the next gap, so call it only when about to call out. After one at
// 10.0, a try at 12.0 is refused and one at 12.1 passes.
bool BaseInteractable::TryCallOut() {
    if (eng::Time::time() - lastCallOut <= kCallOutGap) return false;
    lastCallOut = eng::Time::time();
    return true;
}

void BaseInteractable::OnHighlightStart() {
    // The showing flag is updated only when `SetMain` returns true.
    if (_hint.SetMain(outline, true)) SetShowingMainOutline(*this, _pickableBaby, true);
}

void BaseInteractable::OnHighlightEnd() {
    if (_hint.SetMain(outline, false)) SetShowingMainOutline(*this, _pickableBaby, false);
}

void BaseInteractable::EnableWaypoint() {
    _hint.EnableWaypoint(*this, outline, waypointIndicator, isShowingMainOutline);
}

void BaseInteractable::DisableWaypoint() {
    _hint.DisableWaypoint(*this, outline, waypointIndicator);
}

void BaseInteractable::Awake() {
    outline = gameObject().GetComponent<eng::Outline>();
    if (eng::Outline* o = outline.Get()) _hint.Remember(*o);
    // Looked up only for a baby; otherwise the reference stays empty when passed to
    // `SetShowingMainOutline`.
    if (isBaby) _pickableBaby = gameObject().GetComponent<BasePickableObject>();
}

// Registering here rather than in `Awake` means receivers get an object whose outline is already
// looked up. Starting the clock now also refuses call-outs for the first 2 seconds.
void BaseInteractable::Start() {
    EventManager::Interactions::InteractableRegister.Raise(interactableType, this);
    lastCallOut = eng::Time::time();
}

void BaseInteractable::Reflect(eng::FieldTable<BaseInteractable>& f) {
    f.Add("experienceType", &BaseInteractable::experienceType, ExperienceType::None)
        .Add("interactableType", &BaseInteractable::interactableType, InteractionTarget::None)
        .Add("requiredItems", &BaseInteractable::requiredItems)
        .Add("hasIdleAction", &BaseInteractable::hasIdleAction, false)
        .Add("isInteractionEndPoint", &BaseInteractable::isInteractionEndPoint, true)
        .Add("waypointIndicator", &BaseInteractable::waypointIndicator)
        .Add("isBaby", &BaseInteractable::isBaby, false)
        .Add("differentNavigationPoint", &BaseInteractable::differentNavigationPoint);
}

}  // namespace game
