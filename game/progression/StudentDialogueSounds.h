#pragma once

#include <memory>
#include <vector>

#include "engine/core/DataAsset.h"

namespace eng {
class AudioClip;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// Chatter lines dealt from a shuffled bag. The bag lives in the asset, so every character that uses
/// the asset deals from the same bag.
class StudentDialogueSounds : public eng::DataAsset {
public:
    std::vector<std::shared_ptr<eng::AudioClip>> dialogueClips;
    float timeDelayForNextDialogue = 5.f;
    std::vector<int> shuffledIndices;
    int currentIndex = 0;

    /// The next clip of the bag; null without clips.
    std::shared_ptr<eng::AudioClip> GetNextClip();

    static void Reflect(eng::FieldTable<StudentDialogueSounds>& f);

private:
    void Shuffle();
};

}  // namespace game
