#pragma once

#include "engine/core/Ref.h"
#include "game/progression/InteractableCharacter.h"

namespace eng {
class Transform;
}  // namespace eng

namespace game {

/// The daughter: stays put on the first days until a cutscene releases her, and lets the player comb
/// her hair in a short guided sequence.
class AI_Daughter : public InteractableCharacter {
public:
    /// Where the player is led for the comb.
    eng::Ref<eng::Transform> playerStandPos;
    eng::Ref<eng::Transform> playerLookTarget;
    /// The point the player's hand follows while combing.
    eng::Ref<eng::Transform> handTarget;

    void InteractionAction(IPickable* pickable) override;

    static void Reflect(eng::FieldTable<AI_Daughter>& f);

protected:
    void Bind(bool on) override;

private:
    void CombSequence(IPickable* pickable);
};

}  // namespace game
