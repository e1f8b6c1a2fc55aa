#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/SoundRecipe.h"

namespace eng {

class AudioClip;
template <class C>
class FieldTable;

/// Clips named `<prefix><MIDI key>` ("piano_60") are that key on a General MIDI program.
struct InstrumentNotes {
    std::string prefix;
    int program = 0;
    int velocity = 96;
    /// Seconds the key is held, and the clip's whole length with the ring-out.
    float held = 0.6f;
    float seconds = 1.5f;

    static void Reflect(FieldTable<InstrumentNotes>& f);
};

/// The audio folder's `Sounds.json`: instruments, and effects by clip name.
struct SoundTable {
    std::vector<InstrumentNotes> instruments;
    std::map<std::string, SoundRecipe> sounds;

    static void Reflect(FieldTable<SoundTable>& f);
};

/// Makes the clips that have no recording: music from `<name>.notes.json`, instrument notes, and the
/// effects of the sound table. Long renders wait until a back end first asks for the samples, so a
/// headless run only pays for lengths.
class SoundLibrary {
public:
    /// The clip `name` made from the files in `folder`; null when nothing there describes it.
    static std::shared_ptr<AudioClip> Make(const std::string& name, const std::filesystem::path& folder);
    /// Where the desktop's theme sounds are looked up ("bell" is `<folder>/bell.oga`).
    static const std::filesystem::path& systemSoundFolder();
    /// Forgets the loaded table (the folder moved).
    static void Clear();
};

}  // namespace eng
