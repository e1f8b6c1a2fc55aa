/*
 * Fills the type registry with the audio components, assets and the structs nested in them, under
 * the names used for loading. A static flag lets only the first call do the work.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NoteSequence.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/core/CoreTypes.h"
#include "engine/core/Reflection.h"

namespace eng {

void RegisterAudioTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    // Core types go in first, ahead of the two components that name Behaviour as their base.
    RegisterCoreTypes();
    auto& r = TypeRegistry::Instance();
    r.Register<AudioMixerGroup>("AudioMixerGroup");
    r.Register<AudioMixerGroupRef>("AudioMixerGroupRef");
    r.Register<AudioMixer>("AudioMixer");
    r.Register<AudioSource, Behaviour>("AudioSource");
    r.Register<AudioListener, Behaviour>("AudioListener");
    // The names and numbers are listed by hand, so they have to be kept in step with SynthWave.
    RegisterEnum<SynthWave>("SynthWave",
                            {{"Sine", 0}, {"Square", 1}, {"Triangle", 2}, {"Saw", 3}, {"Noise", 4}});
    r.Register<SoundRecipe>("SoundRecipe");
    r.Register<InstrumentNotes>("InstrumentNotes");
    r.Register<SoundTable>("SoundTable");
    r.Register<NoteTrack>("NoteTrack");
    r.Register<NoteSequence>("NoteSequence");
}

}  // namespace eng
