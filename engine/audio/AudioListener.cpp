/*
 * Enabled listeners of all worlds share one list, in the order they were enabled. The first that
 * belongs to the current world and is not being destroyed is the current one, and only it sends
 * its position and rotation in LateUpdate.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace eng {

namespace {
std::vector<AudioListener*>& Enabled() {
    static std::vector<AudioListener*> list;
    return list;
}
}  // namespace

void AudioListener::SetVolume(float v) {
    // NaN becomes 0 and mutes, so it cannot spread into the gain every source multiplies by this
    // volume.
    s_volume = std::isnan(v) ? 0.f : Mathf::Clamp01(v);
}

AudioListener* AudioListener::current() {
    World* w = World::TryCurrent();
    // Without a current world, w is null and no listener matches.
    for (AudioListener* l : Enabled())
        if (&l->world() == w && !l->IsDestroying() && !l->gameObject().IsDestroying()) return l;
    return nullptr;
}

void AudioListener::OnEnable() {
    Enabled().push_back(this);
}

void AudioListener::OnDisable() {
    auto& list = Enabled();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void AudioListener::LateUpdate() {
    if (current() == this)
        AudioBackend::Current().SetListener(transform().position(), transform().rotation());
}

}  // namespace eng
