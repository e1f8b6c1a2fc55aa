/*
 * Plays one rotation tween that is built on demand from the object's fields and kept in _tween, so
 * Play, Pause and Restart act on the same one.
 */
#include "game/household/AuthoredAnimation.h"

#include "engine/core/Reflection.h"
#include "engine/time/tween/TransformTweens.h"

namespace game {

void AuthoredAnimation::Play() {
    if (_tween.IsActive()) return _tween.Play();
    // The fields are read here, so later changes do not reach a built tween. The turn is relative:
    // from 10 degrees, a rotateBy of 90 ends at 100. Auto-kill is off so that a finished tween
    // stays available to Restart.
    _tween = eng::DOLocalRotate(transform(), rotateBy, duration)
                 .SetRelative(true)
                 .SetLoops(loops, yoyo ? eng::LoopType::Yoyo : eng::LoopType::Restart)
                 .SetAutoKill(false)
                 .SetTarget(*this);
}

void AuthoredAnimation::Pause() {
    _tween.Pause();
}

void AuthoredAnimation::Restart() {
    if (!_tween.IsActive()) return Play();
    _tween.Restart();
}

void AuthoredAnimation::Reflect(eng::FieldTable<AuthoredAnimation>& f) {
    f.Add("rotateBy", &AuthoredAnimation::rotateBy, eng::Vector3{0.f})
        .Add("duration", &AuthoredAnimation::duration, 1.f)
        .Add("loops", &AuthoredAnimation::loops, 1)
        .Add("yoyo", &AuthoredAnimation::yoyo, false);
}

}  // namespace game
