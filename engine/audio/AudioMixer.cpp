/*
 * Works out how loud a mixer group is by walking from it up through its parents and multiplying
 * their gains. Levels are kept in decibels and become linear gains only during that walk. Groups
 * refer to parents and parameters by name, looked up on each call, so edits take effect at once.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

namespace eng {

float AudioDecibels::ToGain(float dB) {
    if (!(dB > kSilence)) return 0.f;  // NaN is silence too
    // -20 dB gives 0.1 and +6 dB about 2; anything above +20 dB is held at a gain of 10.
    return std::pow(10.f, std::min(dB, kMaximum) / 20.f);
}

float AudioDecibels::FromGain(float gain) {
    // The negated test catches NaN as well as zero and below, which have no usable logarithm. A
    // gain of 0.5 gives about -6 dB.
    if (!(gain > 0.f)) return kSilence;
    return Mathf::Clamp(20.f * std::log10(gain), kSilence, kMaximum);
}

bool AudioMixer::SetFloat(const std::string& name, float dB) {
    auto it = parameters.find(name);
    // A parameter has to exist already; setting never adds one.
    if (it == parameters.end()) {
        Log::Warning("AudioMixer {}: no exposed parameter \"{}\"", assetPath(), name);
        return false;
    }
    it->second = std::isnan(dB) ? AudioDecibels::kSilence
                                : Mathf::Clamp(dB, AudioDecibels::kSilence, AudioDecibels::kMaximum);
    // Grows even when the new value equals the old one.
    ++_version;
    return true;
}

bool AudioMixer::GetFloat(const std::string& name, float& dB) const {
    auto it = parameters.find(name);
    if (it == parameters.end()) return false;
    dB = it->second;
    return true;
}

const AudioMixerGroup* AudioMixer::FindGroup(const std::string& name) const {
    for (auto& g : groups)
        if (g.name == name) return &g;
    return nullptr;
}

float AudioMixer::GroupGain(const std::string& group) const {
    float gain = 1.f;
    const AudioMixerGroup* g = FindGroup(group);
    if (!g) return 0.f;
    std::vector<const AudioMixerGroup*> seen;
    // Stops at the first group met twice, so a loop counts each group once. Two nested groups at
    // -20 dB each give 0.1 * 0.1 = 0.01.
    while (g && std::find(seen.begin(), seen.end(), g) == seen.end()) {
        seen.push_back(g);
        float dB = g->volume;
        // GetFloat leaves dB alone for an unknown parameter, so the group's fixed volume is the
        // fallback.
        if (!g->volumeParameter.empty()) GetFloat(g->volumeParameter, dB);
        gain *= AudioDecibels::ToGain(dB);
        // An unknown parent ends the walk as if this were the master, whereas an unknown starting
        // group is silent.
        g = g->parent.empty() ? nullptr : FindGroup(g->parent);
    }
    return gain;
}

void AudioMixerGroup::Reflect(FieldTable<AudioMixerGroup>& f) {
    f.Add("name", &AudioMixerGroup::name, std::string{})
        .Add("parent", &AudioMixerGroup::parent, std::string{})
        .Add("volume", &AudioMixerGroup::volume, 0.f)
        .Add("volumeParameter", &AudioMixerGroup::volumeParameter, std::string{});
}

void AudioMixer::Reflect(FieldTable<AudioMixer>& f) {
    f.Add("groups", &AudioMixer::groups).Add("parameters", &AudioMixer::parameters);
}

void AudioMixerGroupRef::Reflect(FieldTable<AudioMixerGroupRef>& f) {
    f.Add("mixer", &AudioMixerGroupRef::mixer).Add("group", &AudioMixerGroupRef::group, std::string{});
}

}  // namespace eng
