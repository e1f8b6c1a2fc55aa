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
// Hint outlines on interactables are a little thinner than the main one.
constexpr float kHintWidthFactor = 0.8f;
constexpr float kCallOutGap = 2.f;
}  // namespace

bool BaseInteractable::Accepts(IPickable* pickable) const {
    if (!pickable) return false;
    return std::ranges::find(requiredItems, pickable->ItemType()) != requiredItems.end();
}

bool BaseInteractable::CanInteract(IPickable* pickable) {
    return Accepts(pickable) || HasIdleAction();
}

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

bool BaseInteractable::TryCallOut() {
    if (eng::Time::time() - lastCallOut <= kCallOutGap) return false;
    lastCallOut = eng::Time::time();
    return true;
}

void BaseInteractable::OnHighlightStart() {
    eng::Outline* o = outline.Get();
    if (!o) return;
    ShowMainOutline(*o, _outlineWidth, _outlineColorMain);
    isShowingMainOutline = true;
    if (isBaby)
        if (auto* baby = _pickableBaby.Get()) baby->isShowingMainOutline = true;
}

void BaseInteractable::OnHighlightEnd() {
    eng::Outline* o = outline.Get();
    if (!o) return;
    o->SetEnabled(false);
    isShowingMainOutline = false;
    if (isBaby)
        if (auto* baby = _pickableBaby.Get()) baby->isShowingMainOutline = false;
}

void BaseInteractable::EnableWaypoint() {
    if (auto* w = waypointIndicator.Get()) w->SetEnabled(true);
    if (!outline) return;
    if (_distanceRotine) StopRoutine(_distanceRotine);
    _distanceRotine = StartRoutine(DistanceCheck());
}

void BaseInteractable::DisableWaypoint() {
    if (_distanceRotine) {
        StopRoutine(_distanceRotine);
        _distanceRotine = {};
        if (eng::Outline* o = outline.Get()) {
            o->outlineWidth = _outlineWidth;
            o->outlineColor = _outlineColorMain;
            o->SetEnabled(false);
        }
    }
    if (auto* w = waypointIndicator.Get()) w->SetEnabled(false);
}

eng::Routine BaseInteractable::DistanceCheck() {
    while (true) {
        co_await eng::Seconds(kHintCheckInterval);
        eng::Outline* o = outline.Get();
        if (!o) co_return;
        if (isShowingMainOutline) continue;
        if (PlayerWithin(transform(), _outlineDistance))
            ShowHintOutline(*o, _outlineWidth * kHintWidthFactor, _outlineColorSecondary);
        else
            o->SetEnabled(false);
    }
}

void BaseInteractable::Awake() {
    _outlineColorSecondary = kHintOutlineColor;
    _outlineDistance = kHintOutlineDistance;
    outline = gameObject().GetComponent<eng::Outline>();
    if (eng::Outline* o = outline.Get()) {
        _outlineWidth = o->outlineWidth;
        _outlineColorMain = o->outlineColor;
    }
    if (isBaby) _pickableBaby = gameObject().GetComponent<BasePickableObject>();
}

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
