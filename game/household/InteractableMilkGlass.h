#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/household/HouseholdAppliance.h"

namespace eng {
template <class C>
class FieldTable;
}

namespace game {

/// The glass on the table that the player fills by pouring from the held milk box; the glass itself
/// becomes the filled milk glass.
class InteractableMilkGlass : public HouseholdAppliance {
public:
    /// Where the player stands to pour.
    eng::Ref<eng::Transform> pourPos;
    /// The milk inside; its local vertical scale is the fill level.
    eng::Ref<eng::SceneObject> milkFill;

    static constexpr float kStepInSeconds = 0.5f;
    static constexpr float kPourAt = 1.5f;
    static constexpr float kTiltSeconds = 0.2f;
    static constexpr float kFillSeconds = 2.f;
    static constexpr float kBackSeconds = 0.5f;
    static constexpr float kReturnSeconds = 15.f;

    void InteractionAction(IPickable* pickable) override;
    void MilkFillInteraction(IPickable& pickable);

    static void Reflect(eng::FieldTable<InteractableMilkGlass>& f);

protected:
    bool ConcernsTask(const Task& task) override;
    void Arm(const Task& task) override;
    bool ReferencesSet() override;
    void Awake() override;

private:
    void Poured(eng::Ref<eng::SceneObject> milkBox);
    void SetSolid(bool solid);
};

}  // namespace game
