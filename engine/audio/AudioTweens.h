#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/time/tween/Tween.h"

namespace eng {

/// Tweens the source's volume (0..1); bound to the source (Kill(source) reaches it, it dies with it).
TweenHandle DOFade(AudioSource& source, float to, float duration);

}  // namespace eng
