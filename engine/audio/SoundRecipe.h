#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

template <class C>
class FieldTable;

/// Numbers as stored in the sound table.
enum class SynthWave : int { Sine = 0, Square = 1, Triangle = 2, Saw = 3, Noise = 4 };

/// How a short effect is made: a theme sound of the desktop when one is named and installed, otherwise
/// a tone or filtered noise with a pitch sweep and an envelope, struck once or repeated.
struct SoundRecipe {
    /// A freedesktop sound theme name ("bell", "complete", "camera-shutter"); empty for none.
    std::string systemSound;
    SynthWave wave = SynthWave::Sine;
    /// Pitch at the start and end of each strike; for noise, the filter's cut-off instead.
    float startHz = 440.f;
    float endHz = 440.f;
    /// MIDI notes struck one after another (a chime); empty strikes the sweep once.
    std::vector<int> notes;
    /// Seconds of one strike.
    float seconds = 0.2f;
    /// Seconds to full level, then an exponential fade to silence at the strike's end.
    float attack = 0.005f;
    /// How much noise rides on a tone, 0..1.
    float noise = 0.f;
    /// Strikes in a row, `gap` seconds apart.
    int repeats = 1;
    float gap = 0.05f;
    float volume = 0.5f;

    static void Reflect(FieldTable<SoundRecipe>& f);
};

/// The recipe's mono samples at `frequency`; `seed` makes its noise repeatable.
std::vector<float> SynthesizeEffect(const SoundRecipe& recipe, int frequency, uint32_t seed);

}  // namespace eng
