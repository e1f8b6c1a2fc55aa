/*
 * Binds the JSON names and defaults of written music to its fields, and works out how long that
 * music plays.
 */
#include "engine/audio/NoteSequence.h"

#include <algorithm>

#include "engine/core/Reflection.h"

namespace eng {

void NoteTrack::Reflect(FieldTable<NoteTrack>& f) {
    f.Add("program", &NoteTrack::program, 0)
        .Add("channel", &NoteTrack::channel, 0)
        .Add("volume", &NoteTrack::volume, 100)
        .Add("notes", &NoteTrack::notes);
}

void NoteSequence::Reflect(FieldTable<NoteSequence>& f) {
    f.Add("tempo", &NoteSequence::tempo, 100.f).Add("tracks", &NoteSequence::tracks);
}

float NoteSequence::Seconds(float tail) const {
    float beats = 0.f;
    // The latest end counts, not the last listed note: [0, 4] and [2, 1] end at beat 4, 2.4 s at
    // tempo 100.
    for (const NoteTrack& t : tracks)
        for (const auto& n : t.notes)
            if (n.size() >= 2) beats = std::max(beats, n[0] + n[1]);
    return beats * SecondsPerBeat() + tail;
}

}  // namespace eng
