/*
 * Keeps, for each source id, a list of the mixer channels its sounds play on, and drives those
 * channels through SDL_mixer. Starting a sound fetches the clip's cached chunk, drops voices that
 * have ended, takes a free channel and sets volume and pan; later changes of gain, position or
 * listener go through the same mixing step. The mixer hands finished channels to other sounds, so
 * pausing, halting and mixing first check that a channel still holds the voice's chunk. The device
 * has to be open before a clip is loaded, since loading converts to its format.
 */
#include "engine/backend/desktop/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/AudioClip.h"
#include "engine/backend/desktop/SpatialAudio.h"
#include "engine/core/Log.h"

namespace eng::desktop {

namespace {

// A generated clip as an in-memory WAV, so SDL_mixer converts it to the device format like any file.
std::vector<uint8_t> WavOf(const AudioClip& clip) {
    int channels = std::max(clip.channels, 1);
    const std::vector<float>& samples = clip.Samples();
    size_t count = samples.size();
    // A 44-byte PCM header, then 16-bit samples. Three samples make 44 + 6 = 50 bytes, and the
    // RIFF size field holds 42, the total less its first 8 bytes.
    std::vector<uint8_t> wav(44 + count * 2);
    auto put32 = [&](size_t at, uint32_t v) { std::memcpy(&wav[at], &v, 4); };
    auto put16 = [&](size_t at, uint16_t v) { std::memcpy(&wav[at], &v, 2); };
    std::memcpy(&wav[0], "RIFF", 4);
    put32(4, static_cast<uint32_t>(36 + count * 2));
    std::memcpy(&wav[8], "WAVEfmt ", 8);
    put32(16, 16);
    put16(20, 1);
    put16(22, static_cast<uint16_t>(channels));
    put32(24, static_cast<uint32_t>(clip.frequency));
    put32(28, static_cast<uint32_t>(clip.frequency * channels * 2));
    put16(32, static_cast<uint16_t>(channels * 2));
    put16(34, 16);
    std::memcpy(&wav[36], "data", 4);
    put32(40, static_cast<uint32_t>(count * 2));
    for (size_t i = 0; i < count; ++i) {
        // Clamped first, as a sample beyond 1 would not fit 16 bits; 0.5 becomes 16383.
        auto s = static_cast<int16_t>(std::clamp(samples[i], -1.f, 1.f) * 32767.f);
        std::memcpy(&wav[44 + i * 2], &s, 2);
    }
    return wav;
}

}  // namespace

bool SdlAudioBackend::Open() {
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning("no audio device ({}); playing silently", SDL_GetError());
        return false;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Warning("audio could not open ({}); playing silently", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // Each voice holds one channel, paused ones included, so at most 64 sound at once; past that
    // Start adds nothing.
    Mix_AllocateChannels(64);
    return true;
}

SdlAudioBackend::~SdlAudioBackend() {
    // Channels stop before their chunks are freed, and chunks go before the mixer closes.
    Mix_HaltChannel(-1);
    for (auto& [id, s] : _sources)
        for (Voice& v : s.voices)
            Release(v);
    for (auto& [clip, chunk] : _chunks)
        Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Generated samples win over a path. A failed load is stored as null, so it warns once and later
// plays of that clip return early.
Mix_Chunk* SdlAudioBackend::ChunkFor(const AudioClip& clip) {
    auto it = _chunks.find(&clip);
    if (it != _chunks.end()) return it->second;
    Mix_Chunk* chunk = nullptr;
    if (!clip.Samples().empty()) {
        std::vector<uint8_t> wav = WavOf(clip);
        // The mixer converts into a buffer of its own, so the temporary WAV may go when this block
        // ends.
        chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    } else if (!clip.path.empty()) {
        chunk = Mix_LoadWAV(clip.path.string().c_str());
    }
    if (!chunk) Log::Warning("audio clip {} could not be played: {}", clip.name, Mix_GetError());
    // Clips live as long as the loader's cache, so the address keys the chunk for the run.
    _chunks[&clip] = chunk;
    return chunk;
}

bool SdlAudioBackend::Alive(const Voice& v) const {
    // A finished channel may already play someone else's sound; it is ours only while it holds our chunk.
    return Mix_GetChunk(v.channel) == (v.slice ? v.slice : v.chunk) &&
           (Mix_Playing(v.channel) || Mix_Paused(v.channel));
}

// Halts the channel only while it is still ours, and before freeing the slice it reads from. The
// whole chunk stays in the cache for other voices.
void SdlAudioBackend::Release(Voice& v) {
    if (Alive(v)) Mix_HaltChannel(v.channel);
    if (v.slice) Mix_FreeChunk(v.slice);
    v.slice = nullptr;
}

// Start runs this first, so ended voices and their slices do not pile up in a source that fires
// many one-shots.
void SdlAudioBackend::Prune(Source& s) {
    std::erase_if(s.voices, [&](Voice& v) {
        if (Alive(v)) return false;
        Release(v);
        return true;
    });
}

void SdlAudioBackend::Start(uint64_t id, const AudioClip& clip, float startSeconds, bool loop, float gain,
                            bool main) {
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return;
    Source& s = _sources[id];
    s.gain = gain;
    Prune(s);
    Mix_Chunk* play = chunk;
    Mix_Chunk* slice = nullptr;
    if (startSeconds > 0.f) {
        int freq = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&freq, &format, &channels);
        Uint32 frame = static_cast<Uint32>(channels * (SDL_AUDIO_BITSIZE(format) / 8));
        // Rounded to whole frames, or the channels would swap. At 44100 Hz in 16-bit stereo, 0.5 s
        // is 22050 frames of 4 bytes, so 88200 bytes in.
        Uint32 offset = static_cast<Uint32>(startSeconds * freq) * frame;
        if (offset >= chunk->alen) return;
        // The slice points into the cached chunk's samples without copying them, so the chunk must
        // outlive it.
        slice = Mix_QuickLoad_RAW(chunk->abuf + offset, chunk->alen - offset);
        play = slice;
    }
    int channel = Mix_PlayChannel(-1, play, loop && !slice ? -1 : 0);
    if (channel < 0) {
        if (slice) Mix_FreeChunk(slice);
        return;
    }
    // Listed before Apply, which reaches only the voices in the list.
    s.voices.push_back({channel, chunk, slice, main});
    Apply(s);
}

void SdlAudioBackend::Play(uint64_t source, const AudioClip& clip, float startSeconds, bool loop, float gain,
                           float) {
    auto& s = _sources[source];
    // Only the previous main voice is cut off; one-shots of this source play on.
    std::erase_if(s.voices, [&](Voice& v) {
        if (!v.main) return false;
        Release(v);
        return true;
    });
    Start(source, clip, startSeconds, loop, gain, true);
}

void SdlAudioBackend::PlayOneShot(uint64_t source, const AudioClip& clip, float gain, float) {
    float main = _sources[source].gain;
    Start(source, clip, 0.f, false, gain, false);
    // A one-shot carries its own volume scale; the source keeps its main gain.
    _sources[source].gain = main;
    // Apply sets the volume of main voices only, so a one-shot gets its volume here, once; later
    // moves change its pan but not its loudness.
    auto& voices = _sources[source].voices;
    if (!voices.empty() && !voices.back().main) {
        SpatialMix mix =
            Spatialize(_sources[source].position, _sources[source].blend, _listener, _listenerRotation);
        Mix_Volume(voices.back().channel,
                   static_cast<int>(std::clamp(gain * mix.attenuation, 0.f, 1.f) * MIX_MAX_VOLUME));
    }
}

void SdlAudioBackend::Pause(uint64_t source) {
    for (Voice& v : _sources[source].voices)
        if (Alive(v)) Mix_Pause(v.channel);
}

void SdlAudioBackend::Resume(uint64_t source) {
    for (Voice& v : _sources[source].voices)
        if (Alive(v)) Mix_Resume(v.channel);
}

void SdlAudioBackend::Stop(uint64_t source) {
    auto it = _sources.find(source);
    if (it == _sources.end()) return;
    for (Voice& v : it->second.voices)
        Release(v);
    // Gain, blend and position go too, so a later Play on this id is flat until SetSpatial is
    // called again.
    _sources.erase(it);
}

void SdlAudioBackend::SetGain(uint64_t source, float gain) {
    auto& s = _sources[source];
    s.gain = gain;
    Apply(s);
}

void SdlAudioBackend::SetSpatial(uint64_t source, float spatialBlend, Vector3 position) {
    auto& s = _sources[source];
    s.blend = spatialBlend;
    s.position = position;
    Apply(s);
}

void SdlAudioBackend::SetListener(Vector3 position, Quaternion rotation) {
    _listener = position;
    _listenerRotation = rotation;
    for (auto& [id, s] : _sources)
        Apply(s);
}

void SdlAudioBackend::Apply(Source& s) {
    SpatialMix mix = Spatialize(s.position, s.blend, _listener, _listenerRotation);
    // The nearer side stays full while the other fades: pan 0.5 gives 255 and 255, pan 0.75 gives
    // 127 and 255, pan 1 gives 0 and 255.
    auto left = static_cast<Uint8>(std::clamp((1.f - mix.pan) * 2.f, 0.f, 1.f) * 255.f);
    auto right = static_cast<Uint8>(std::clamp(mix.pan * 2.f, 0.f, 1.f) * 255.f);
    for (Voice& v : s.voices) {
        if (!Alive(v)) continue;
        if (v.main)
            Mix_Volume(v.channel,
                       static_cast<int>(std::clamp(s.gain * mix.attenuation, 0.f, 1.f) * MIX_MAX_VOLUME));
        Mix_SetPanning(v.channel, left, right);
    }
}

}  // namespace eng::desktop
