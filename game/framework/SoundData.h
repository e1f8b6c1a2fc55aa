#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/DataAsset.h"
#include "engine/core/Reflection.h"
#include "game/framework/SoundEffect.h"

namespace eng {
class AudioClip;
}

namespace game {

/// One row of the effect table: the clip file's name in the audio folder, and the pitch of the tone
/// that plays while that file does not exist yet.
struct SoundClipEntry {
    SoundEffect effect = SoundEffect::None;
    std::string clip;
    float placeholderHz = 440.f;

    static void Reflect(eng::FieldTable<SoundClipEntry>& f);
};

/// The table from sound effects to clips. An effect without a row plays nothing.
class SoundData : public eng::DataAsset {
public:
    std::vector<SoundClipEntry> audioClips;

    /// The effect's clip, loaded on first use; null when the table has no row for it.
    std::shared_ptr<eng::AudioClip> GetClip(SoundEffect effect);

    static void Reflect(eng::FieldTable<SoundData>& f);

private:
    std::map<SoundEffect, std::shared_ptr<eng::AudioClip>> _loaded;
};

}  // namespace game
