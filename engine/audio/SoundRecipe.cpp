/*
 * Turns a sound recipe into mono samples. SynthesizeEffect lays out the strikes in time and Strike
 * adds each one into the shared buffer, growing it as needed, so overlapping strikes mix. One
 * noise generator runs through all strikes of an effect, which makes them differ from each other
 * yet repeat for the same seed. Clamping waits until everything is mixed.
 */
#include "engine/audio/SoundRecipe.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflection.h"

namespace eng {

namespace {

constexpr float kTwoPi = 6.2831853f;

float NoteHz(int midi) {
    // Equal temperament around key 69 at 440 Hz; twelve keys up doubles it, so 81 gives 880.
    return 440.f * std::pow(2.f, static_cast<float>(midi - 69) / 12.f);
}

float Wave(SynthWave wave, float phase) {
    float t = phase - std::floor(phase);
    switch (wave) {
        case SynthWave::Square:
            return t < 0.5f ? 0.6f : -0.6f;
        case SynthWave::Triangle:
            // Runs from 1 at t = 0 down to -1 at 0.5 and back.
            return 4.f * std::abs(t - 0.5f) - 1.f;
        case SynthWave::Saw:
            return (2.f * t - 1.f) * 0.7f;
        case SynthWave::Sine:
        case SynthWave::Noise:
            break;
    }
    return std::sin(kTwoPi * t);
}

// A small repeatable noise source; the standard engines differ between libraries.
struct Noise {
    // Must not be zero: shifts and xors keep zero at zero, and Next would return -1 forever.
    uint32_t state;
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.f - 1.f;
    }
};

void Strike(const SoundRecipe& r, float fromHz, float toHz, int frequency, Noise& noise,
            std::vector<float>& out, size_t at) {
    const auto length = static_cast<size_t>(std::max(r.seconds, 0.f) * frequency);
    if (out.size() < at + length) out.resize(at + length, 0.f);
    float phase = 0.f, filtered = 0.f;
    // The floor keeps the envelope's divisor above zero when the recipe has no attack.
    const float attack = std::max(r.attack, 1e-4f) * frequency;
    for (size_t i = 0; i < length; ++i) {
        float f = length > 1 ? static_cast<float>(i) / static_cast<float>(length - 1) : 0.f;
        // Sweeps are exponential, as pitch is heard.
        float hz = fromHz * std::pow(std::max(toHz, 1.f) / std::max(fromHz, 1.f), f);
        // The exponential alone would stop at about 0.007; the cubic factor brings the last sample
        // to exactly zero, so the strike ends without a click.
        float env = std::min(1.f, static_cast<float>(i) / attack) * std::exp(-5.f * f) * (1.f - f * f * f);
        float s;
        if (r.wave == SynthWave::Noise) {
            // One-pole low-pass whose cut-off follows the sweep.
            float a = 1.f - std::exp(-kTwoPi * hz / static_cast<float>(frequency));
            filtered += a * (noise.Next() - filtered);
            s = filtered * 1.6f;
        } else {
            // Phase is summed step by step, so a changing pitch bends the wave without jumps.
            phase += hz / static_cast<float>(frequency);
            s = Wave(r.wave, phase) * (1.f - r.noise) + noise.Next() * r.noise;
        }
        out[at + i] += s * env * r.volume;
    }
}

}  // namespace

void SoundRecipe::Reflect(FieldTable<SoundRecipe>& f) {
    f.Add("systemSound", &SoundRecipe::systemSound, std::string{})
        .Add("wave", &SoundRecipe::wave, SynthWave::Sine)
        .Add("startHz", &SoundRecipe::startHz, 440.f)
        .Add("endHz", &SoundRecipe::endHz, 440.f)
        .Add("notes", &SoundRecipe::notes)
        .Add("seconds", &SoundRecipe::seconds, 0.2f)
        .Add("attack", &SoundRecipe::attack, 0.005f)
        .Add("noise", &SoundRecipe::noise, 0.f)
        .Add("repeats", &SoundRecipe::repeats, 1)
        .Add("gap", &SoundRecipe::gap, 0.05f)
        .Add("volume", &SoundRecipe::volume, 0.5f);
}

std::vector<float> SynthesizeEffect(const SoundRecipe& r, int frequency, uint32_t seed) {
    std::vector<float> out;
    // Setting the lowest bit keeps the state from starting at zero.
    Noise noise{seed | 1u};
    // From one strike's start to the next: 0.2 s plus a 0.05 s gap is 11025 samples at 44100 Hz.
    const auto step = static_cast<size_t>((std::max(r.seconds, 0.f) + std::max(r.gap, 0.f)) * frequency);
    size_t at = 0;
    for (int n = 0; n < std::max(r.repeats, 1); ++n) {
        if (r.notes.empty()) {
            Strike(r, r.startHz, r.endHz, frequency, noise, out, at);
            at += step;
            continue;
        }
        // A chime: each note rings over the next, bent by the sweep's ratio.
        float bend = std::max(r.endHz, 1.f) / std::max(r.startHz, 1.f);
        for (int note : r.notes) {
            Strike(r, NoteHz(note), NoteHz(note) * bend, frequency, noise, out, at);
            at += static_cast<size_t>(std::max(r.gap, 0.01f) * frequency);
        }
        // Counted from after the last note's gap: three notes with gap 0.1 and seconds 0.4 start
        // at 0, 0.1 and 0.2, and the next repeat at 0.3 + 0.5 = 0.8 s.
        at += step;
    }
    for (float& s : out)
        s = std::clamp(s, -1.f, 1.f);
    return out;
}

}  // namespace eng
