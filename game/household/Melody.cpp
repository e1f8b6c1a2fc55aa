/*
 * Works out whether a melody is still locked and how long its notes last. The lock combines the
 * authored rAd flag with a saved preference, keyed by melody type, that isRad reads and SetIsRad
 * writes.
 */
#include "game/household/Melody.h"

#include "engine/core/Format.h"
#include "game/framework/UserPrefs.h"
#include "game/progression/AudioClipField.h"

namespace game {

std::string Melody::UnlockKey(MelodyType type) {
    // Built from the type's name, so melodies of the same type share one saved state. Renaming a
    // type would orphan what players have saved.
    return eng::Format("{0}_isUnlocked", game::ToString(type));
}

bool Melody::isRad() const {
    // With rAd set and nothing saved this is true; after SetIsRad(false) it is false. With rAd
    // unset it is false whatever is saved.
    return rAd && !UserPrefs::GetValue(UnlockKey(type), false);
}

void Melody::SetIsRad(bool value) const {
    // Stored inverted, because the key means unlocked. The authored flag stays as it is, which is
    // why this can be const.
    UserPrefs::SetValue(UnlockKey(type), !value);
}

float Melody::NoteSeconds(size_t index) const {
    const float duration = index < clips.size() ? clips[index].duration : 0.f;
    // A 1 s note at factor 2 lasts 0.5 s. A factor of zero or less leaves the duration unscaled,
    // avoiding a division by zero, and an index past the end gives 0.
    return speedFactor > 0.f ? duration / speedFactor : duration;
}

void MusicNote::Reflect(eng::FieldTable<MusicNote>& f) {
    f.Add("clip", &MusicNote::clip).Add("duration", &MusicNote::duration, 1.f);
}

void Melody::Reflect(eng::FieldTable<Melody>& f) {
    // "type" names the asset's class in data files, so the tune is stored as "melodyType".
    f.Add("melodyType", &Melody::type, MelodyType::BaBaBlackSheep)
        .Add("speedFactor", &Melody::speedFactor, 1.f)
        .Add("rAd", &Melody::rAd, false)
        .Add("icon", &Melody::icon, std::string{})
        .Add("clips", &Melody::clips);
}

}  // namespace game
