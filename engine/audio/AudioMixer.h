#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/DataAsset.h"

namespace eng {

template <class C>
class FieldTable;

/// Decibel helpers: -80 dB and below is silence, 0 dB is unity gain, gain = 10^(dB / 20).
namespace AudioDecibels {
inline constexpr float kSilence = -80.f;
inline constexpr float kMaximum = 20.f;
float ToGain(float dB);
/// Gain 0 (or less) gives -80 dB.
float FromGain(float gain);
}  // namespace AudioDecibels

/// One bus of a mixer. Its volume is a fixed level in dB, or an exposed parameter when one is named.
struct AudioMixerGroup {
    std::string name;
    /// Name of the parent group; empty for the master.
    std::string parent;
    float volume = 0.f;
    /// Exposed parameter that drives this group's volume (e.g. "MusicVolume").
    std::string volumeParameter;

    static void Reflect(FieldTable<AudioMixerGroup>& f);
};

/// A mixer asset: groups in a tree and exposed parameters in decibels the game sets at run time.
class AudioMixer : public DataAsset {
public:
    std::vector<AudioMixerGroup> groups;
    /// Exposed parameters and their current values in dB.
    std::map<std::string, float> parameters;

    /// Sets an exposed parameter, clamped to -80..+20 dB; false (nothing changed) for an unknown name.
    bool SetFloat(const std::string& name, float dB);
    /// False (value untouched) for an unknown name.
    bool GetFloat(const std::string& name, float& dB) const;
    const AudioMixerGroup* FindGroup(const std::string& name) const;
    /// The group and its parents' gains multiplied; 0 for an unknown group. A parent loop is cut.
    float GroupGain(const std::string& group) const;
    /// Grows with every parameter change, so sources know to re-send volumes.
    uint64_t version() const { return _version; }

    static void Reflect(FieldTable<AudioMixer>& f);

private:
    uint64_t _version = 0;
};

/// Names a group of a mixer (what an audio source outputs to).
struct AudioMixerGroupRef {
    std::shared_ptr<AudioMixer> mixer;
    std::string group;

    explicit operator bool() const { return mixer && mixer->FindGroup(group); }
    const AudioMixerGroup* Get() const { return mixer ? mixer->FindGroup(group) : nullptr; }
    /// 1 when no group is set, as an unrouted source plays straight to the output.
    float Gain() const { return mixer ? mixer->GroupGain(group) : 1.f; }

    static void Reflect(FieldTable<AudioMixerGroupRef>& f);
};

}  // namespace eng
