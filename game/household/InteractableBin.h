#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/framework/SoundEffect.h"
#include "game/household/HouseholdInteractable.h"

namespace eng {
template <class C>
class FieldTable;
}

namespace game {

/// The rubbish bin: the player turns to it, the lid opens, the bag drops in and vanishes, and the lid
/// closes; with an empty hand the lid opens or closes. The bag is back where it came from later.
class InteractableBin : public HouseholdInteractable {
public:
    eng::Ref<eng::SceneObject> _lid;
    eng::Vector3 trashScale{1.f};
    SoundEffect onClip = SoundEffect::None;
    eng::Vector3 openPos{0.f};
    eng::Vector3 openRot{0.f};
    SoundEffect offClip = SoundEffect::None;
    eng::Vector3 closePos{0.f};
    eng::Vector3 closeRot{0.f};
    bool isOpen = false;

    static constexpr float kLookSeconds = 0.5f;
    static constexpr float kLookRaise = 0.5f;
    static constexpr float kLidSeconds = 0.35f;
    static constexpr float kReturnSeconds = 15.f;

    void InteractionAction(IPickable* pickable) override;
    /// Opens or closes the lid without paying experience.
    void IdleInteraction(IPickable* pickable) override;
    void ThrowTrash(IPickable& pickable);
    void TogglePosition();
    void Open();
    void Close();
    /// Hides the bag at once and puts it back in its authored place later.
    void ResetObject(IPickable& pickable);

    static void Reflect(eng::FieldTable<InteractableBin>& f);

private:
    void MoveLid(eng::Vector3 pos, eng::Vector3 rot);
    void DropIn(eng::Ref<eng::SceneObject> item);
};

}  // namespace game
