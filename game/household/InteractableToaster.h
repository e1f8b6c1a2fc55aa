#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/household/HouseholdAppliance.h"

namespace eng {
template <class C>
class FieldTable;
}

namespace game {

/// The toaster: the bread drops in, toasts for a few seconds under the progress bar and pops up as
/// toast, to be taken out by hand.
class InteractableToaster : public HouseholdAppliance {
public:
    /// The bread's parent while it toasts; it sinks and rises with the bread.
    eng::Ref<eng::Transform> breadDropPoint;
    /// Where the bread's loose slice jumps to.
    eng::Ref<eng::Transform> slicePoint;
    eng::Vector3 breadScale{1.f};
    /// The glow shown while toasting.
    eng::Ref<eng::SceneObject> effects;

    static constexpr float kSinkAt = 0.6f;
    static constexpr float kRiseAt = 2.8f;
    static constexpr float kPopAt = 3.8f;
    static constexpr float kProcessSeconds = 3.f;

    void InteractionAction(IPickable* pickable) override;
    void BreadPlacement(IPickable& pickable);
    void OnContainedBreadPickUp();

    static void Reflect(eng::FieldTable<InteractableToaster>& f);

protected:
    bool ReferencesSet() override;
    bool FitsSequence(IPickable& pickable) override;

private:
    void PopUp(eng::Ref<eng::SceneObject> bread);
};

}  // namespace game
