/*
 * Keeps one interactable for each target kind and turns waypoint requests for a kind into calls on
 * that object. Entries come from scene data or from InteractableRegister events, which are heard
 * only while this behaviour is enabled. Showing a waypoint turns on the object's own marker, then
 * announces the tutorial path and the hint target.
 */
#include "game/interaction/InteractableManager.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "game/framework/EventManager.h"
#include "game/interaction/BaseInteractable.h"

namespace game {

void InteractableEntry::Reflect(eng::FieldTable<InteractableEntry>& f) {
    f.Add("target", &InteractableEntry::target, InteractionTarget::None)
        .Add("interactable", &InteractableEntry::interactable);
}

void InteractableManager::Reflect(eng::FieldTable<InteractableManager>& f) {
    f.Add("interactableObj", &InteractableManager::interactableObj);
}

void InteractableManager::OnEnable() {
    Bind(true);
}

void InteractableManager::OnDisable() {
    Bind(false);
}

void InteractableManager::Bind(bool on) {
    using E = EventManager;
    eng::Hook(on, E::Interactions::InteractableRegister, this, &InteractableManager::RegisterItem);
    eng::Hook(on, E::Waypoints::ShowInteractionTargetWaypoint, this, &InteractableManager::ShowWaypoint);
    eng::Hook(on, E::Waypoints::HideInteractionTargetWaypoint, this, &InteractableManager::HideWaypoint);
}

// The pointer leads into the vector, so it must not be kept across a registration, which may move
// the entries. If scene data lists a kind twice, the first entry wins.
InteractableEntry* InteractableManager::Find(InteractionTarget target) {
    auto it = std::ranges::find(interactableObj, target, &InteractableEntry::target);
    return it == interactableObj.end() ? nullptr : &*it;
}

// A second object of a kind is ignored while the first still exists. An entry authored without an
// object is filled by the first one to register.
void InteractableManager::RegisterItem(InteractionTarget target, BaseInteractable* interactable) {
    if (!interactable) return;
    InteractableEntry* entry = Find(target);
    if (!entry) {
        interactableObj.push_back({target, interactable});
        return;
    }
    // An entry whose object is gone counts as empty, so a rebuilt object takes the kind back.
    if (!entry->interactable) entry->interactable = interactable;
}

BaseInteractable* InteractableManager::GetInteractable(InteractionTarget target) {
    InteractableEntry* entry = Find(target);
    return entry ? entry->interactable.Get() : nullptr;
}

eng::Transform* InteractableManager::GetItemTransform(InteractionTarget target) {
    BaseInteractable* i = GetInteractable(target);
    return i ? &i->transform() : nullptr;
}

void InteractableManager::ShowWaypoint(InteractionTarget target) {
    BaseInteractable* i = GetInteractable(target);
    if (!i) return;
    i->EnableWaypoint();
    EventManager::TutorialOnboarding::ShowPath.RaiseIfHeard(&i->transform(), eng::Vector3{0.f});
    // The path event gets the object itself, while the hint prefers the separate navigation point
    // when one is set.
    eng::Transform* hint = i->differentNavigationPoint.Get();
    EventManager::Hints::AssignHintTarget.RaiseIfHeard(hint ? hint : &i->transform());
}

void InteractableManager::HideWaypoint(InteractionTarget target) {
    if (BaseInteractable* i = GetInteractable(target)) i->DisableWaypoint();
}

}  // namespace game
