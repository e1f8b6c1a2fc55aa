#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "game/household/HouseholdInteractable.h"
#include "game/rewards/BuildModeCategoryType.h"

namespace eng {
class AudioClip;
class ParticleSystem;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// The plain piano: each tap with an empty hand plays the next note of its list with a puff, at most
/// one note every `playDelay` seconds of game time.
class InteractablePiano : public HouseholdInteractable, public IBuildable {
public:
    std::vector<std::shared_ptr<eng::AudioClip>> clips;
    int currentNote = 0;
    float playDelay = 0.3f;
    /// So that the very first tap of the game is never within the delay.
    float lastPlayTime = -1e9f;
    eng::Ref<eng::ParticleSystem> pianoParticle;
    BuildModeCategoryType categoryType = BuildModeCategoryType::Piano;

    void IdleInteraction(IPickable* pickable) override;
    /// The clip at `currentNote` (in order, whatever the name says); null without clips.
    std::shared_ptr<eng::AudioClip> RandomTune() const;
    BuildModeCategoryType GetCategoryType() override { return categoryType; }

    static void Reflect(eng::FieldTable<InteractablePiano>& f);
};

}  // namespace game
