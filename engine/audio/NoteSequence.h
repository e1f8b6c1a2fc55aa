#pragma once

#include <vector>

namespace eng {

template <class C>
class FieldTable;

/// One instrument's part: a General MIDI program and its notes, each [beat, beats long, MIDI key,
/// velocity 1..127].
struct NoteTrack {
    int program = 0;
    /// MIDI channel 0..15; 9 is the drum kit.
    int channel = 0;
    /// Channel volume 0..127.
    int volume = 100;
    std::vector<std::vector<float>> notes;

    static void Reflect(FieldTable<NoteTrack>& f);
};

/// Music written as notes (`<name>.notes.json` in the audio folder), played through the synthesizer.
struct NoteSequence {
    /// Beats per minute.
    float tempo = 100.f;
    std::vector<NoteTrack> tracks;

    /// Seconds until the last note ends, plus `tail` for it to ring out.
    float Seconds(float tail = 1.f) const;
    float SecondsPerBeat() const { return tempo > 0.f ? 60.f / tempo : 0.6f; }

    static void Reflect(FieldTable<NoteSequence>& f);
};

}  // namespace eng
