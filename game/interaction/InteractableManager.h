#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/interaction/InteractionFwd.h"
#include "game/interaction/InteractionTarget.h"

namespace eng {
class Transform;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// One interactable of a target kind.
struct InteractableEntry {
    InteractionTarget target = InteractionTarget::None;
    eng::Ref<BaseInteractable> interactable;

    static void Reflect(eng::FieldTable<InteractableEntry>& f);
};

/// The scene's interactables by target kind: the first to register for a kind keeps it.
class InteractableManager : public eng::Behaviour {
public:
    std::vector<InteractableEntry> interactableObj;

    void RegisterItem(InteractionTarget target, BaseInteractable* interactable);
    void ShowWaypoint(InteractionTarget target);
    void HideWaypoint(InteractionTarget target);
    /// The live entry of the target, or null.
    BaseInteractable* GetInteractable(InteractionTarget target);
    eng::Transform* GetItemTransform(InteractionTarget target);

    static void Reflect(eng::FieldTable<InteractableManager>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    /// Attaches every hub handler when `on`, detaches them otherwise.
    void Bind(bool on);
    InteractableEntry* Find(InteractionTarget target);
};

}  // namespace game
