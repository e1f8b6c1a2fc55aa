#pragma once

#include "engine/core/Ref.h"
#include "game/interaction/BaseInteractable.h"

namespace game {

/// A surface that takes an accepted item out of the hand and sets it down on its place point, where
/// it can be picked up again.
class InteractableTable : public BaseInteractable, public IHighlight, public IName {
public:
    /// Where the item is set down; the table itself when empty.
    eng::Ref<eng::Transform> placePoint;

    std::string Name() override { return BaseInteractable::Name(); }
    void OnHighlightStart() override { BaseInteractable::OnHighlightStart(); }
    void OnHighlightEnd() override { BaseInteractable::OnHighlightEnd(); }
    void InteractionAction(IPickable* pickable) override;

    static void Reflect(eng::FieldTable<InteractableTable>& f);
};

}  // namespace game
