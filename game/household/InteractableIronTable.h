#pragma once

#include <functional>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/household/HouseholdAppliance.h"
#include "game/interaction/ItemType.h"

namespace eng {
template <class C>
class FieldTable;
}

namespace game {

/// The iron table: the held shirt is laid on the board, the iron runs over it three times and the shirt
/// flies back into the hand pressed.
class InteractableIronTable : public HouseholdAppliance {
public:
    /// What the shirt becomes (a pressed shirt shows its hanger).
    game::ItemType _newItemType = game::ItemType::None;
    /// Where the shirt lies on the board (position and angles).
    eng::Ref<eng::Transform> _shirtPosition;
    eng::Ref<eng::Transform> _iron;
    eng::Ref<eng::Transform> _ironDefaultPoint;
    /// The stroke; its first three points are used.
    std::vector<eng::Ref<eng::Transform>> _ironingPath;
    eng::Ref<eng::ParticleSystem> _smokeParticles;
    eng::Ref<eng::AudioSource> _ironingAudio;

    static constexpr float kLayDownSeconds = 0.35f;
    static constexpr float kIronMoveSeconds = 1.f;
    static constexpr float kIronSpeed = 0.75f;
    static constexpr int kPasses = 3;
    static constexpr float kBarSeconds = 3.f;
    static constexpr float kBackSeconds = 0.35f;

    void InteractionAction(IPickable* pickable) override;
    void IronShirt(std::function<void()> onCompleteAction);
    void MoveIron(const eng::Transform& point, float duration, std::function<void()> onCompleteAction = {});
    /// One pass along the stroke at the iron's speed; the whole ironing lasts three of them.
    float PassSeconds() const;

    static void Reflect(eng::FieldTable<InteractableIronTable>& f);

protected:
    bool ReferencesSet() override;
    bool FitsSequence(IPickable& pickable) override;
    void OnDisable() override;
};

}  // namespace game
