#pragma once

#include <string>
#include <vector>

namespace eng {

struct NoteSequence;

/// General MIDI playback through FluidSynth and an installed soundfont, rendered ahead into samples
/// (no audio device involved). Game thread only.
class Synthesizer {
public:
    static constexpr int kFrequency = 44100;

    /// Whether a soundfont was found (logged once when not); without one renders are silent.
    static bool Available();
    /// The soundfont in use; empty when none was found.
    static const std::string& soundFont();
    /// Interleaved stereo samples of `sequence`, `seconds` long.
    static std::vector<float> Render(const NoteSequence& sequence, float seconds);
    /// Interleaved stereo samples of one key struck on a General MIDI program and held for `held`
    /// seconds, `seconds` long in all.
    static std::vector<float> RenderNote(int program, int key, int velocity, float held, float seconds);
};

}  // namespace eng
