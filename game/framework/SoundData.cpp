/*
 * Finds the clip for a sound effect in a table of rows and keeps each clip it finds, so later
 * requests skip both the search and the load.
 */
#include "game/framework/SoundData.h"

#include "engine/audio/AudioClip.h"

namespace game {

void SoundClipEntry::Reflect(eng::FieldTable<SoundClipEntry>& f) {
    f.Add("effect", &SoundClipEntry::effect, SoundEffect::None)
        .Add("clip", &SoundClipEntry::clip, std::string{})
        .Add("placeholderHz", &SoundClipEntry::placeholderHz, 440.f);
}

void SoundData::Reflect(eng::FieldTable<SoundData>& f) {
    f.Add("audioClips", &SoundData::audioClips);
}

std::shared_ptr<eng::AudioClip> SoundData::GetClip(SoundEffect effect) {
    if (auto it = _loaded.find(effect); it != _loaded.end()) return it->second;
    for (const SoundClipEntry& entry : audioClips) {
        // The first matching row with a clip name wins; a row with an empty name is passed over.
        if (entry.effect != effect || entry.clip.empty()) continue;
        auto clip = eng::AudioClip::Load(entry.clip);
        // Effects must stay distinguishable by ear until their recordings arrive.
        if (clip->isPlaceholder) {
            clip = eng::AudioClip::Tone(entry.clip, 0.3f, entry.placeholderHz);
            // The tone is a new clip, so the mark has to be set again.
            clip->isPlaceholder = true;
        }
        _loaded[effect] = clip;
        return clip;
    }
    // A miss is not remembered, so the next request searches the rows again.
    return nullptr;
}

}  // namespace game
