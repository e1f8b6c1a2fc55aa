#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

/// A sound by name. Headless only its length matters; the back end plays `path`, or `samples` for a clip
/// made in code or generated.
class AudioClip {
public:
    std::string name;
    /// Sample frames per second.
    int frequency = 44100;
    int channels = 1;
    /// Sample frames (one per channel group).
    int64_t sampleCount = 0;
    /// The file it came from; empty for a generated clip.
    std::filesystem::path path;
    /// Interleaved samples -1..1, kept only for generated clips.
    std::vector<float> samples;
    /// True for the tone that stands in for a missing file.
    bool isPlaceholder = false;

    /// The samples to play: `samples`, or what the clip's renderer makes on the first call (music and
    /// instrument notes render only once something plays them).
    const std::vector<float>& Samples() const;
    /// Makes the samples on first use; `sampleCount` must already say how many frames it will give.
    void SetRenderer(std::function<std::vector<float>()> render) { _render = std::move(render); }

    /// Seconds.
    float length() const { return frequency > 0 ? static_cast<float>(sampleCount) / frequency : 0.f; }

    /// A silent clip of the given size.
    static std::shared_ptr<AudioClip> Create(const std::string& name, int64_t sampleCount, int channels,
                                             int frequency);
    /// A sine tone, mono.
    static std::shared_ptr<AudioClip> Tone(const std::string& name, float seconds, float hz = 440.f,
                                           int frequency = 44100);
    /// `name`.wav from the audio folder, cached by name; without one, what the sound library makes of
    /// the name (music notes, an instrument note, a table effect). Anything else gives a short generated
    /// tone with a warning, never null.
    static std::shared_ptr<AudioClip> Load(const std::string& name);
    /// The name a scene stores for `clip`; empty for none.
    static std::string NameOf(const std::shared_ptr<AudioClip>& clip);
    /// The clip a scene names: Load(name), or null for an empty name.
    static std::shared_ptr<AudioClip> ByName(const std::string& name);
    /// Reads a WAV header (RIFF, PCM or float); false for anything else or a truncated file.
    static bool ParseWavHeader(const std::vector<uint8_t>& bytes, int& frequency, int& channels,
                               int64_t& sampleCount);

    /// Where clips load from: <assets>/audio unless moved; moving it forgets loaded clips.
    static const std::filesystem::path& folder();
    static void SetFolder(const std::filesystem::path& folder);
    static void ClearCache();

private:
    mutable std::function<std::vector<float>()> _render;
    mutable std::vector<float> _rendered;
};

}  // namespace eng
