#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/household/HouseholdInteractable.h"

namespace eng {
template <class C>
class FieldTable;
}

namespace game {

/// The shoe rack: shoes put on it stay there a minute, then go back where they belong.
class InteractableShoeRack : public HouseholdInteractable {
public:
    eng::Ref<eng::Transform> itemPos;
    eng::Vector3 itemScale{1.f};

    static constexpr float kRotateSeconds = 0.25f;
    static constexpr float kReturnSeconds = 60.f;

    void InteractionAction(IPickable* pickable) override;
    void PlaceShoe(IPickable& pickable);
    /// Leaves the item here and puts it back in its authored place later.
    void ResetObject(IPickable& pickable);

    static void Reflect(eng::FieldTable<InteractableShoeRack>& f);
};

}  // namespace game
