#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/household/HouseholdAppliance.h"

namespace eng {
template <class C>
class FieldTable;
}

namespace game {

/// The juicer: the held apple drops into the jug, the juice rises under the progress bar and a glass of
/// juice stands ready to be taken.
class InteractableJuicer : public HouseholdAppliance {
public:
    /// Where the player stands.
    eng::Ref<eng::Transform> interactionPos;
    /// The apple's parent while it is juiced.
    eng::Ref<eng::Transform> jugBody;
    eng::Ref<eng::ParticleSystem> grind;
    /// The rising juice inside the jug.
    eng::Ref<eng::SceneObject> juiceFill;
    /// The glass of juice shown when done.
    eng::Ref<eng::SceneObject> juiceGlass;

    static constexpr float kStepInSeconds = 0.5f;
    static constexpr float kJuiceAt = 1.5f;
    static constexpr float kJuiceSeconds = 5.f;
    static constexpr float kFullAt = 6.5f;
    static constexpr float kDoneAt = 7.5f;
    static constexpr float kReturnSeconds = 15.f;

    void InteractionAction(IPickable* pickable) override;
    void MakeJuice(IPickable& pickable);
    void CompleteAction(IPickable* pickable);

    static void Reflect(eng::FieldTable<InteractableJuicer>& f);

protected:
    bool ReferencesSet() override;
};

}  // namespace game
