/*
 * Turns a name into a shared clip, trying the cache, then a WAV file, then the sound library, and
 * last a half-second tone. A file clip keeps only its timing and path, while made clips carry
 * samples or a renderer that runs when Samples is first called. The folder and the cache are
 * shared by the whole process, so moving the folder also empties the cache.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>

#include "engine/audio/SoundLibrary.h"
#include "engine/core/Log.h"

#ifndef HOMEDAY_ASSETS_DIR
#define HOMEDAY_ASSETS_DIR "assets"
#endif

namespace eng {

namespace {

std::filesystem::path& Folder() {
    static std::filesystem::path folder = std::filesystem::path(HOMEDAY_ASSETS_DIR) / "audio";
    return folder;
}

std::map<std::string, std::shared_ptr<AudioClip>>& Cache() {
    static std::map<std::string, std::shared_ptr<AudioClip>> cache;
    return cache;
}

// Little-endian, with no bounds check: the caller makes sure four bytes exist at `at`. The top
// byte is widened to unsigned first because a value such as 0xFF shifted by 24 does not fit a
// signed int.
uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
uint16_t U16(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}
// Compares exactly four bytes, so the trailing space in "fmt " counts.
bool Tag(const std::vector<uint8_t>& b, size_t at, const char* tag) {
    return std::equal(tag, tag + 4, b.begin() + static_cast<std::ptrdiff_t>(at));
}

}  // namespace

// Walks the chunks from byte 12, each an 8-byte tag and size followed by its body, until it meets
// "data". The format chunk has to come before it. The outputs are written only on success, so a
// caller's values survive a false result.
bool AudioClip::ParseWavHeader(const std::vector<uint8_t>& b, int& frequency, int& channels,
                               int64_t& sampleCount) {
    if (b.size() < 12 || !Tag(b, 0, "RIFF") || !Tag(b, 8, "WAVE")) return false;
    int rate = 0, chans = 0, blockAlign = 0, formatTag = 0;
    bool haveFmt = false;
    size_t at = 12;
    while (at + 8 <= b.size()) {
        uint32_t size = U32(b, at + 4);
        size_t body = at + 8;
        if (Tag(b, at, "fmt ")) {
            // The fields read below all lie in the first 16 bytes, so longer format chunks pass as
            // well.
            if (size < 16 || body + 16 > b.size()) return false;
            formatTag = U16(b, body);
            chans = U16(b, body + 2);
            rate = static_cast<int>(U32(b, body + 4));
            blockAlign = U16(b, body + 12);
            haveFmt = true;
        } else if (Tag(b, at, "data")) {
            // 1 PCM, 3 float, 0xFFFE extensible; anything else we cannot time correctly.
            if (!haveFmt || chans < 1 || rate < 1 || blockAlign < 1 ||
                (formatTag != 1 && formatTag != 3 && formatTag != 0xFFFE))
                return false;
            // A writer that never patched the size (or a cut file) gets the bytes actually present.
            uint64_t available = b.size() - body;
            uint64_t bytes = std::min<uint64_t>(size, available);
            frequency = rate;
            channels = chans;
            // Block align is the bytes of one frame over all channels: 176400 bytes of 16-bit
            // stereo at 4 bytes a frame give 44100 frames. A partial last frame is dropped.
            sampleCount = static_cast<int64_t>(bytes / static_cast<uint64_t>(blockAlign));
            return true;
        }
        // Chunks are padded to even sizes.
        uint64_t next = static_cast<uint64_t>(body) + size + (size & 1u);
        // The sum is 64-bit, so a huge size cannot wrap round and send the walk backwards. A body
        // at 20 with size 5 continues at 26.
        if (next > b.size()) return false;
        at = static_cast<size_t>(next);
    }
    return false;
}

std::shared_ptr<AudioClip> AudioClip::Create(const std::string& name, int64_t sampleCount, int channels,
                                             int frequency) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    // The lower bounds keep later arithmetic defined: length() divides by the frequency, and
    // sample buffers are sized by frames times channels.
    c->sampleCount = std::max<int64_t>(sampleCount, 0);
    c->channels = std::max(channels, 1);
    c->frequency = std::max(frequency, 1);
    return c;
}

std::shared_ptr<AudioClip> AudioClip::Tone(const std::string& name, float seconds, float hz, int frequency) {
    // The fraction of a frame is cut: 0.5 seconds at 44100 gives 22050 frames. Negative seconds
    // give an empty clip.
    auto c = Create(name, static_cast<int64_t>(std::max(seconds, 0.f) * frequency), 1, frequency);
    c->samples.resize(static_cast<size_t>(c->sampleCount));
    for (size_t i = 0; i < c->samples.size(); ++i)
        c->samples[i] = 0.25f * std::sin(2.f * 3.14159265f * hz * static_cast<float>(i) / c->frequency);
    return c;
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& name) {
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::filesystem::path file = Folder() / (name + ".wav");
    std::ifstream in(file, std::ios::binary);
    std::shared_ptr<AudioClip> clip;
    // The sound library is asked only when the file cannot be opened; a file that opens but does
    // not parse goes straight to the tone.
    if (in) {
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        int rate = 0, chans = 0;
        int64_t count = 0;
        if (ParseWavHeader(bytes, rate, chans, count)) {
            clip = Create(name, count, chans, rate);
            clip->path = file;
        } else {
            Log::Warning("AudioClip: {} is not a WAV file we can read; using a tone", file.string());
        }
    } else if (auto made = SoundLibrary::Make(name, Folder())) {
        clip = std::move(made);
    } else {
        Log::Warning("AudioClip: no file {}; using a tone", file.string());
    }
    if (!clip) {
        clip = Tone(name, 0.5f);
        clip->isPlaceholder = true;
    }
    // Placeholders are cached too, so a missing name warns once, and a file added later is found
    // only after ClearCache.
    cache[name] = clip;
    return clip;
}

const std::vector<float>& AudioClip::Samples() const {
    if (!samples.empty()) return samples;
    if (_render) {
        _rendered = _render();
        // Dropping the renderer makes it run once and frees whatever it captured.
        _render = nullptr;
        // Fits the buffer to the promised frame count, so it agrees with length(): a short render
        // is padded with silence, a long one is cut.
        _rendered.resize(static_cast<size_t>(sampleCount) * static_cast<size_t>(std::max(channels, 1)), 0.f);
    }
    return _rendered;
}

std::string AudioClip::NameOf(const std::shared_ptr<AudioClip>& clip) {
    return clip ? clip->name : std::string{};
}

std::shared_ptr<AudioClip> AudioClip::ByName(const std::string& name) {
    return name.empty() ? nullptr : Load(name);
}

const std::filesystem::path& AudioClip::folder() {
    return Folder();
}

// Clips already held elsewhere live on through their shared pointers; only later loads see the new
// folder.
void AudioClip::SetFolder(const std::filesystem::path& folder) {
    Folder() = folder;
    SoundLibrary::Clear();
    ClearCache();
}

void AudioClip::ClearCache() {
    Cache().clear();
}

}  // namespace eng
