/*
 * Deals clips by walking a shuffled list of clip indices with a cursor. After the last index the
 * list is shuffled again and the walk restarts.
 */
#include "game/progression/StudentDialogueSounds.h"

#include <utility>

#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "game/progression/AudioClipField.h"

namespace game {

void StudentDialogueSounds::Shuffle() {
    // Fisher-Yates from the back: with 3 entries i runs 2, 1, and each swaps with an index drawn
    // from 0 to i.
    for (int i = static_cast<int>(shuffledIndices.size()) - 1; i >= 1; --i)
        std::swap(shuffledIndices[static_cast<size_t>(i)],
                  shuffledIndices[static_cast<size_t>(eng::Random::Range(0, i + 1))]);
}

std::shared_ptr<eng::AudioClip> StudentDialogueSounds::GetNextClip() {
    if (dialogueClips.empty()) return nullptr;
    const int count = static_cast<int>(dialogueClips.size());
    // A different size means no bag exists yet or the number of clips changed.
    if (static_cast<int>(shuffledIndices.size()) != count) {
        shuffledIndices.resize(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            shuffledIndices[static_cast<size_t>(i)] = i;
        Shuffle();
        currentIndex = 0;
    }
    // A bag state saved with the asset may point anywhere; deal from the start rather than past the end.
    if (currentIndex < 0 || currentIndex >= count) currentIndex = 0;
    int index = shuffledIndices[static_cast<size_t>(currentIndex)];
    // The index is read before this reshuffle, so the clip that ends one round may also open the
    // next.
    if (++currentIndex >= count) {
        Shuffle();
        currentIndex = 0;
    }
    // A saved bag can have the right size and still hold indices outside the clip list.
    if (index < 0 || index >= count) return nullptr;
    return dialogueClips[static_cast<size_t>(index)];
}

void StudentDialogueSounds::Reflect(eng::FieldTable<StudentDialogueSounds>& f) {
    f.Add("dialogueClips", &StudentDialogueSounds::dialogueClips)
        .Add("timeDelayForNextDialogue", &StudentDialogueSounds::timeDelayForNextDialogue, 5.f)
        .Add("shuffledIndices", &StudentDialogueSounds::shuffledIndices)
        .Add("currentIndex", &StudentDialogueSounds::currentIndex, 0);
}

}  // namespace game
