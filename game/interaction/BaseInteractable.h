#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Outline.h"
#include "engine/ui/WaypointIndicator.h"
#include "game/interaction/ExperienceType.h"
#include "game/interaction/HintOutline.h"
#include "game/interaction/InteractionContracts.h"
#include "game/interaction/InteractionFwd.h"
#include "game/interaction/InteractionTarget.h"

namespace eng {
template <class C>
class FieldTable;
}

namespace game {

/// Base of every object the held item is used on: decides whether the item fits, runs the
/// subclass's action, reports the use to the task system and owns the highlight and the waypoint.
class BaseInteractable : public eng::Behaviour, public IInteractable {
public:
    /// SimpleInteraction makes the idle action award experience.
    ExperienceType experienceType = ExperienceType::None;
    /// This object's key in tasks and the registry.
    InteractionTarget interactableType = InteractionTarget::None;
    /// Held item kinds this object accepts.
    std::vector<game::ItemType> requiredItems;
    /// Also reacts to empty hands or to an item it does not accept.
    bool hasIdleAction = false;
    bool isInteractionEndPoint = true;
    /// Enabled only while this object is a waypoint target.
    eng::Ref<eng::WaypointIndicator> waypointIndicator;
    /// Game time of the last spoken task call-out, shared by every speaker.
    static inline float lastCallOut = 0.f;
    /// Found when created; may be absent.
    eng::Ref<eng::Outline> outline;
    /// The object is also the baby's pickable; the two share the main-outline flag.
    bool isBaby = false;
    bool isShowingMainOutline = false;
    /// Where hints lead instead of this object.
    eng::Ref<eng::Transform> differentNavigationPoint;

    bool IsInteractionEndPoint() override { return isInteractionEndPoint; }
    bool HasIdleAction() override { return hasIdleAction; }
    std::vector<game::ItemType> RequiredItems() override { return requiredItems; }
    bool CanInteract(IPickable* pickable) override;
    void Interact(IPickable* pickable) override;
    /// The name of the object it sits on.
    virtual std::string Name();

    virtual void IdleInteraction(IPickable* pickable);
    /// Subclasses call this at the moment the use counts: the item-use event moves tasks on.
    virtual void InteractionAction(IPickable* pickable);
    virtual void OnHighlightStart();
    virtual void OnHighlightEnd();
    virtual void EnableWaypoint();
    virtual void DisableWaypoint();

    /// Lets an item parked in a holder be aimed at and picked again.
    void MakeAvailableForPickup(IPickable* pickable);
    void SetIdleInteraction(bool state) { hasIdleAction = state; }
    /// True (and the clock restarts) when more than 2 s passed since the last call-out.
    static bool TryCallOut();

    bool IsDistanceCheckRunning() const { return _hint.IsChecking(); }

    static void Reflect(eng::FieldTable<BaseInteractable>& f);

protected:
    void Awake() override;
    void Start() override;

private:
    bool Accepts(IPickable* pickable) const;

    // Hints on interactables are a little thinner than the main highlight, and leave its colour behind.
    HintOutline _hint{{.widthFactor = 0.8f, .restoresColor = true}};
    eng::Ref<BasePickableObject> _pickableBaby;
};

}  // namespace game
