/*
 * Keeps its own playback clock and mirrors it to the back end under the source's instance id.
 * Play, pause, stop and seek are sent at once; Update then moves the clock, retires finished
 * one-shots and sends changed gain and the 3D position. Nothing is read back from the back end, so
 * a clip's end is decided by its length, game time and pitch alone. Enabling may start the clip,
 * and disabling stops everything.
 */
#include "engine/audio/AudioSource.h"

#include <cmath>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"

namespace eng {

namespace {
// Replaces NaN and infinities before the setters clamp, so an infinite volume becomes 0, not 1.
float Finite(float v, float fallback) {
    return std::isfinite(v) ? v : fallback;
}
}  // namespace

void AudioSource::SetVolume(float v) {
    _volume = Mathf::Clamp01(Finite(v, 0.f));
    SyncGain();
}

void AudioSource::SetPitch(float p) {
    _pitch = Mathf::Clamp(Finite(p, 1.f), -3.f, 3.f);
    AudioBackend::Current().SetPitch(id(), _pitch);
}

void AudioSource::SetSpatialBlend(float b) {
    _spatialBlend = Mathf::Clamp01(Finite(b, 0.f));
}

void AudioSource::SetTime(float seconds) {
    float length = clip ? clip->length() : 0.f;
    _time = Mathf::Clamp(Finite(seconds, 0.f), 0.f, length);
    // On a stopped source the position is only stored, and the next Play overwrites it.
    if (!_playing || !clip) return;
    AudioBackend::Current().Play(id(), *clip, _time, loop, effectiveGain(), _pitch);
    // Seeking a paused source keeps it paused.
    if (_paused) AudioBackend::Current().Pause(id());
}

void AudioSource::Play() {
    if (!clip) {
        Log::Warning("AudioSource on {}: Play with no clip", gameObject().name);
        return;
    }
    _playing = true;
    _paused = false;
    // Backwards playback starts from the end.
    _time = _pitch < 0.f ? clip->length() : 0.f;
    // Remembered so the next SyncGain does not send the same value again.
    _sentGain = effectiveGain();
    AudioBackend::Current().Play(id(), *clip, _time, loop, _sentGain, _pitch);
}

void AudioSource::Pause() {
    // One-shots count as playing, so a source with no main clip running can be paused too.
    if (!isPlaying()) return;
    _paused = true;
    AudioBackend::Current().Pause(id());
}

void AudioSource::UnPause() {
    if (!_paused) return;
    _paused = false;
    AudioBackend::Current().Resume(id());
}

void AudioSource::Stop() {
    // Read before the state is cleared, so stopping an idle source sends nothing.
    bool was = _playing || !_oneShots.empty();
    _playing = false;
    _paused = false;
    _time = 0.f;
    _oneShots.clear();
    if (was) AudioBackend::Current().Stop(id());
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (!oneShot) {
        Log::Warning("AudioSource on {}: PlayOneShot with no clip", gameObject().name);
        return;
    }
    // Only negative scales are cut; a scale above 1 may lift a one-shot over the source's own
    // volume.
    float scale = std::max(Finite(volumeScale, 0.f), 0.f);
    // Holds seconds at normal pitch. Update takes off the pitch-scaled step, so a 2 second clip at
    // pitch 2 lasts 1 second.
    _oneShots.push_back({oneShot, oneShot->length()});
    AudioBackend::Current().PlayOneShot(id(), *oneShot, effectiveGain() * scale, _pitch);
}

float AudioSource::effectiveGain() const {
    return _volume * outputAudioMixerGroup.Gain() * AudioListener::volume();
}

void AudioSource::SyncGain() {
    float g = effectiveGain();
    // Mixer and listener changes do not notify the source, so Update calls this each unpaused
    // frame and the comparison drops the repeats.
    if (g == _sentGain) return;
    _sentGain = g;
    if (_playing || !_oneShots.empty()) AudioBackend::Current().SetGain(id(), g);
}

void AudioSource::SetClipName(std::string name) {
    clip = AudioClip::ByName(name);
}

void AudioSource::OnEnable() {
    // Runs on every enable, not just the first, so switching the source off and on restarts the
    // clip.
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Update() {
    // A paused source freezes its clock and its one-shots alike.
    if (_paused) return;
    float step = Time::deltaTime() * _pitch;
    if (_playing && clip) {
        float length = clip->length();
        _time += step;
        // Pitch 0 counts as forward but adds nothing, so the clip holds its place.
        bool pastEnd = _pitch >= 0.f ? _time >= length : _time <= 0.f;
        if (pastEnd) {
            if (loop && length > 0.f) {
                // Wrapping keeps the overshoot: 2.1 seconds into a 2 second clip becomes 0.1. A
                // clip of zero length cannot wrap and ends even when looping.
                _time = Mathf::Repeat(_time, length);
            } else {
                _playing = false;
                _time = 0.f;
            }
        }
    } else if (_playing) {
        // The clip was taken away while playing.
        _playing = false;
        if (_oneShots.empty()) AudioBackend::Current().Stop(id());
    }
    // One-shots run down whichever way the pitch points, so the step loses its sign.
    float advance = std::fabs(step);
    for (auto& s : _oneShots)
        s.remaining -= advance;
    std::erase_if(_oneShots, [](const OneShot& s) { return s.remaining <= 0.f; });
    SyncGain();
    if (_spatialBlend > 0.f && isPlaying())
        AudioBackend::Current().SetSpatial(id(), _spatialBlend, transform().position());
}

// Volume, pitch and blend go through their setters, so loaded values are clamped like any others;
// the clip is stored by name.
void AudioSource::Reflect(FieldTable<AudioSource>& f) {
    f.AddProperty<std::string>("clip", &AudioSource::clipName, &AudioSource::SetClipName, std::string{})
        .Add("outputAudioMixerGroup", &AudioSource::outputAudioMixerGroup)
        .AddProperty<float>("volume", &AudioSource::volume, &AudioSource::SetVolume, 1.f)
        .AddProperty<float>("pitch", &AudioSource::pitch, &AudioSource::SetPitch, 1.f)
        .Add("loop", &AudioSource::loop, false)
        .Add("playOnAwake", &AudioSource::playOnAwake, true)
        .AddProperty<float>("spatialBlend", &AudioSource::spatialBlend, &AudioSource::SetSpatialBlend, 0.f);
}

}  // namespace eng
