/*
 * Drives playback: time steps pass the delay and become a seek, which captures start values,
 * renders the spans crossed and fires callbacks. Position counts seconds over all loops, without
 * the delay. Callbacks and rendering may kill the tween, so liveness is checked again before going
 * on. Tweens with a parent ignore the public controls here and are moved through SeekSpan.
 */
#include "engine/time/tween/TweenBase.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Object.h"

namespace eng {

void TweenBase::SetTarget(const Object& target) {
    _targetId = target.GetInstanceID();
    _targetLife = target.LifeToken();
}

int TweenBase::EffectiveLoops() const {
    // A zero-length loop repeated forever would never finish a frame.
    if (settings.duration <= 0.0) return 1;
    // Zero means one loop; negative values pass through and mean endless.
    return settings.loops == 0 ? 1 : settings.loops;
}

double TweenBase::FullDuration() const {
    int loops = EffectiveLoops();
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return std::max(0.0, settings.duration) * loops;
}

double TweenBase::Elapsed(bool includeLoops) const {
    if (includeLoops) return _pos;
    return Locate(_pos).second;
}

double TweenBase::Duration(bool includeLoops) const {
    return includeLoops ? FullDuration() : std::max(0.0, settings.duration);
}

// Splits a position into loop index and time within it. With duration 2 and 3 loops, 5 gives {2,
// 1} and 2 gives {1, 0}, but the end, 6, gives {2, 2} so the last loop shows as finished.
std::pair<int, double> TweenBase::Locate(double pos) const {
    double d = settings.duration;
    if (d <= 0.0) return {0, 0.0};
    int loops = EffectiveLoops();
    if (loops > 0 && pos >= d * loops) return {loops - 1, d};
    int k = static_cast<int>(std::floor(pos / d));
    return {k, std::clamp(pos - k * d, 0.0, d)};
}

void TweenBase::EnsureCaptured() {
    if (_captured) return;
    // Set before Capture so a nested call cannot capture twice. Rewind leaves it set, so replays
    // reuse the same start values.
    _captured = true;
    Capture();
}

// Returns whether the tween is still alive afterwards; callers stop on false.
bool TweenBase::Fire(Callback which) {
    if (!settings.extras) return Alive();
    return Fire(settings.extras.get()->*which);
}

bool TweenBase::Fire(const std::function<void()>& callback) {
    if (callback) {
        // A copy, so a callback that replaces itself does not free the code it is running.
        auto run = callback;
        run();
    }
    return Alive();
}

void TweenBase::StepSlow(double dt) {
    if (!Alive()) return;
    if (_delayElapsed < settings.delay) {
        _delayElapsed += dt;
        if (ShowsStartDuringDelay() && !_captured) {
            EnsureCaptured();
            // Leaves _rendered false, so the first real seek still counts as the first render.
            RenderSpan(0, 0.0, 0.0, false);
            if (!Alive()) return;
        }
        if (_delayElapsed < settings.delay) return;
        // Carries the surplus over: delay 1, elapsed 0.9 and a step of 0.25 leave 0.15 to play.
        dt = _delayElapsed - settings.delay;
        _delayElapsed = settings.delay;
    }
    Seek(_pos + dt, true);
    if (_complete && settings.autoKill && !_killed && !_parent) Kill(false);
}

void TweenBase::SeekSpan(double rel, bool fire) {
    double pos = rel - settings.delay;
    if (pos < 0.0) {
        // Before its delay has passed, an unrendered tween stays untouched, while a rendered one
        // returns to its start.
        if (!_rendered) return;
        pos = 0.0;
    }
    Seek(pos, fire);
}

// Renders loop by loop so no boundary is skipped. With duration 1 and 3 loops, going from 0.5 to
// 2.25 renders 0.5 to 1, 0 to 1, then 0 to 0.25.
void TweenBase::WalkForward(double to, bool fire) {
    auto [k0, l0] = Locate(_pos);
    auto [k1, l1] = Locate(to);
    while (k0 < k1) {
        RenderSpan(k0, l0, settings.duration, fire);
        if (!Alive()) return;
        _pos = (k0 + 1) * settings.duration;
        _rendered = true;
        if (fire && !Fire(&TweenExtras::onStepComplete)) return;
        ++k0;
        l0 = 0.0;
        if (settings.loopType != LoopType::Yoyo) {
            OnLoopRestart();
            if (!Alive()) return;
        }
    }
    RenderSpan(k1, l0, l1, fire);
    _pos = to;
    _rendered = true;
}

void TweenBase::Seek(double pos, bool fire) {
    if (!Alive()) return;
    EnsureCaptured();
    double full = FullDuration();
    pos = std::clamp(pos, 0.0, full);
    bool atEnd = pos >= full;
    // Repeating a position does nothing, except when a silent seek reached the end: the next
    // firing seek must still complete the tween.
    if (_rendered && pos == _pos && (_complete || !fire || !atEnd)) return;
    bool forward = !_rendered || pos >= _pos;
    if (fire && forward && !_started) {
        _started = true;
        if (!Fire(&TweenExtras::onStart)) return;
    }
    if (forward) {
        WalkForward(pos, fire);
    } else {
        // Leaving the end allows completion to fire again.
        _complete = false;
        auto [k0, l0] = Locate(_pos);
        auto [k1, l1] = Locate(pos);
        if (k0 == k1) {
            RenderSpan(k0, l0, l1, fire);
            _pos = pos;
        } else {
            // Backward across loops: back to the very start, then forward without callbacks.
            ResetToStart();
            _pos = 0.0;
            _rendered = false;
            WalkForward(pos, false);
        }
    }
    if (!Alive()) return;
    if (fire && !Fire(&TweenExtras::onUpdate)) return;
    if (fire && atEnd && !_complete) {
        // Set before the callbacks, so a nested seek to the end returns early. The last loop's
        // onStepComplete fires here because WalkForward fires it only between loops.
        _complete = true;
        if (!Fire(&TweenExtras::onStepComplete)) return;
        Fire(&TweenExtras::onComplete);
    }
}

// Restores the start without callbacks and leaves the tween paused. _started stays set, so a
// replay does not fire onStart again.
void TweenBase::Rewind(bool includeDelay) {
    if (_killed || _parent) return;
    if (_rendered) {
        Seek(0.0, false);
        ResetToStart();
    }
    _rendered = false;
    _pos = 0.0;
    _complete = false;
    if (includeDelay) _delayElapsed = 0.0;
    _playing = false;
}

void TweenBase::Restart(bool includeDelay) {
    if (_killed || _parent) return;
    Rewind(includeDelay);
    _playing = true;
}

void TweenBase::Complete() {
    // Endless tweens have no end to jump to.
    if (!Alive() || _parent || settings.loops < 0) return;
    EnsureCaptured();
    _delayElapsed = settings.delay;
    Seek(FullDuration(), true);
    if (_complete && settings.autoKill && !_killed) Kill(false);
}

void TweenBase::Kill(bool complete) {
    if (_killed || _parent) return;
    if (complete) {
        Complete();
        // Completing may already have killed the tween through autoKill or a callback; stopping
        // here keeps onKill from running twice.
        if (_killed) return;
    }
    // Set first, so a Kill from inside the callback returns at once.
    _killed = true;
    _playing = false;
    OnKilled();
    if (settings.extras && settings.extras->onKill) {
        auto run = settings.extras->onKill;
        run();
    }
}

// Skips onKill and, unlike Kill, also works on a tween with a parent.
void TweenBase::KillSilently() {
    _killed = true;
    _playing = false;
    OnKilled();
}

// Skips the delay and fires no callbacks, even when landing on the end.
void TweenBase::Goto(double seconds, bool andPlay) {
    if (!Alive() || _parent) return;
    EnsureCaptured();
    _delayElapsed = settings.delay;
    Seek(seconds, false);
    _playing = andPlay;
}

}  // namespace eng
