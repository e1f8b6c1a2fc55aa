#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/DataAsset.h"
#include "game/household/MelodyType.h"

namespace eng {
class AudioClip;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// One step of a tune: the clip it sounds (none for a silent step) and how long it runs.
struct MusicNote {
    std::shared_ptr<eng::AudioClip> clip;
    /// Seconds, before the tune's speed factor.
    float duration = 1.f;

    static void Reflect(eng::FieldTable<MusicNote>& f);
};

/// A piano tune of the piano panel: its notes in playing order, and whether a video unlocks it.
class Melody : public eng::DataAsset {
public:
    MelodyType type = MelodyType::BaBaBlackSheep;
    /// Every note's duration is divided by it.
    float speedFactor = 1.f;
    /// Locked behind a rewarded video until its unlock is saved.
    bool rAd = false;
    /// Sprite name of the tune's button picture.
    std::string icon;
    std::vector<MusicNote> clips;

    /// "{0}_isUnlocked" with the tune's name.
    static std::string UnlockKey(MelodyType type);
    /// Locked: it needs a video and its unlock is not saved.
    bool isRad() const;
    /// Saves the unlock flag as the opposite: false unlocks the tune for good.
    void SetIsRad(bool value) const;
    /// Seconds the note at `index` runs at this tune's speed.
    float NoteSeconds(size_t index) const;

    static void Reflect(eng::FieldTable<Melody>& f);
};

}  // namespace game
