#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/CoreTypes.h"
#include "engine/core/Reflection.h"

namespace eng {

void RegisterAudioTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterCoreTypes();
    auto& r = TypeRegistry::Instance();
    r.Register<AudioMixerGroup>("AudioMixerGroup");
    r.Register<AudioMixerGroupRef>("AudioMixerGroupRef");
    r.Register<AudioMixer>("AudioMixer");
    r.Register<AudioSource, Behaviour>("AudioSource");
    r.Register<AudioListener, Behaviour>("AudioListener");
}

}  // namespace eng
