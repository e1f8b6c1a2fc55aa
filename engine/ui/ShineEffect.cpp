/*
 * Advances a band's location from 0 to 1 over the duration, then stops or, when looping, waits and
 * starts again. Update does the timing, and location() hands out the result.
 */
#include "engine/ui/ShineEffect.h"

#include "engine/core/Reflection.h"
#include "engine/time/Time.h"

namespace eng {

void ShineEffect::Play() {
    _playing = true;
    _elapsed = 0.f;
    _location = 0.f;
}

void ShineEffect::Stop() {
    _playing = false;
    _elapsed = 0.f;
    _location = 0.f;
}

void ShineEffect::OnEnable() {
    if (playOnEnable) Play();
}

void ShineEffect::Update() {
    if (!_playing) return;
    _elapsed += ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    // A duration of zero or less becomes a millisecond, which keeps the divisions valid.
    float d = duration > 0.f ? duration : 1e-3f;
    if (_elapsed < d) {
        _location = _elapsed / d;
        return;
    }
    if (!loop) {
        Stop();
        return;
    }
    // Between sweeps the band is off the graphic.
    _location = 0.f;
    // Subtracting the period keeps the excess time: with a duration of 1 and a delay of 0.5, 1.6
    // becomes 0.1 and the new sweep starts at 0.1.
    if (_elapsed >= d + loopDelay) _elapsed -= d + loopDelay;
    if (_elapsed < d) _location = _elapsed / d;
}

void ShineEffect::Reflect(FieldTable<ShineEffect>& f) {
    f.Add("duration", &ShineEffect::duration, 1.f);
    f.Add("loop", &ShineEffect::loop, false);
    f.Add("loopDelay", &ShineEffect::loopDelay, 0.f);
    f.Add("width", &ShineEffect::width, 0.25f);
    f.Add("rotation", &ShineEffect::rotation, 135.f);
    f.Add("brightness", &ShineEffect::brightness, 1.f);
    f.Add("ignoreTimeScale", &ShineEffect::ignoreTimeScale, false);
    f.Add("playOnEnable", &ShineEffect::playOnEnable, false);
}

}  // namespace eng
