/*
 * Fades through the source's own setter, so every step is clamped and updates the gain.
 */
#include "engine/audio/AudioTweens.h"

namespace eng {

TweenHandle DOFade(AudioSource& source, float to, float duration) {
    AudioSource* s = &source;
    return Tween::To<float>(
        source, [s] { return s->volume(); }, [s](float v) { s->SetVolume(v); }, to, duration);
}

}  // namespace eng
