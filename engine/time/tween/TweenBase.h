#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <variant>

#include "engine/time/tween/Ease.h"

namespace eng {

class Object;
class SequenceTween;

/// What a tween does when one loop ends and another begins. Stored in data.
enum class LoopType : int { Restart = 0, Yoyo = 1, Incremental = 2 };

/// The rarely used parts of a tween, allocated only when one is set, so running tweens stay small.
struct TweenExtras {
    std::variant<std::monostate, int, std::string> id;
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;
};

/// A tween's settings, written through its handle before it starts.
struct TweenSettings {
    Ease ease = kDefaultEase;
    float overshoot = kDefaultOvershoot;
    double delay = 0.0;
    /// One loop's length in seconds, or the speed in units per second when speed-based.
    double duration = 0.0;
    /// -1 loops forever.
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    bool speedBased = false;
    bool autoKill = true;
    bool relative = false;
    std::unique_ptr<TweenExtras> extras;
    TweenExtras& Extras() {
        if (!extras) extras = std::make_unique<TweenExtras>();
        return *extras;
    }
};

/// One timed animation: a value tween, a custom shape or a sequence. Owned by the tween system or by the
/// sequence it was added to, and reached from game code through handles.
class TweenBase {
public:
    virtual ~TweenBase() = default;
    TweenSettings settings;

    /// Binds the tween's life to an object: once it is destroyed the tween dies without a callback.
    void SetTarget(const Object& target);
    bool HasTarget(uint64_t instanceId) const { return _targetId == instanceId && _targetId != 0; }
    bool HasId(const std::variant<std::monostate, int, std::string>& id) const {
        return settings.extras && settings.extras->id == id;
    }

    /// Not killed, and its target (if any) still exists.
    bool Alive() const { return !_killed && (_targetId == 0 || !_targetLife.expired()); }
    bool killed() const { return _killed; }
    bool playing() const { return _playing && !_complete && Alive(); }
    bool complete() const { return _complete; }
    bool nested() const { return _parent != nullptr; }
    /// Seconds played, delay excluded; `includeLoops` false gives the time within the current loop.
    double Elapsed(bool includeLoops = true) const;
    /// One loop, or all loops (infinity for endless ones).
    double Duration(bool includeLoops = true) const;
    /// Delay plus every loop: how long the tween lasts inside a sequence.
    double Span() const { return settings.delay + FullDuration(); }

    /// Advances a root tween by one frame's time.
    void Step(double dt) {
        // Most frames of most tweens: past the delay, one loop, well inside it.
        double next = _pos + dt;
        if (_started && _rendered && settings.loops == 1 && next < settings.duration && next > _pos &&
            _delayElapsed >= settings.delay && Alive()) {
            RenderSpan(0, _pos, next, true);
            _pos = next;
            if (settings.extras && Alive()) Fire(&TweenExtras::onUpdate);
            return;
        }
        StepSlow(dt);
    }
    /// Moves to `rel` seconds after its start, delay included; a parent sequence drives it this way.
    void SeekSpan(double rel, bool fire);

    void Play() { _playing = true; }
    void Pause() { _playing = false; }
    /// Back to the start values and paused.
    void Rewind(bool includeDelay = true);
    void Restart(bool includeDelay = true);
    /// Jumps to the end, firing the callbacks on the way; endless tweens are left as they are.
    void Complete();
    /// Stops it for good, firing OnKill (and first completing it when asked).
    void Kill(bool complete = false);
    /// Dies without any callback: its target has gone.
    void KillSilently();
    /// Moves to `seconds` (delay excluded) without firing callbacks.
    void Goto(double seconds, bool andPlay);

protected:
    friend class SequenceTween;
    /// Reads start values once, when the tween first starts (speed-based ones learn their length here).
    virtual void Capture() {}
    /// Shows loop `loop` at local time `to`, having come from `from` within the same loop.
    virtual void RenderSpan(int loop, double from, double to, bool fire) = 0;
    /// A restart loop is about to begin.
    virtual void OnLoopRestart() {}
    /// Puts everything back to the very start before a backward jump across loops.
    virtual void ResetToStart() {}
    virtual void OnKilled() {}
    /// "From" tweens show their start value while their delay runs.
    virtual bool ShowsStartDuringDelay() const { return false; }

    int EffectiveLoops() const;
    double FullDuration() const;
    void EnsureCaptured();
    void Seek(double pos, bool fire);
    using Callback = std::function<void()> TweenExtras::*;
    /// Runs a callback unless the tween has died; false once it has (a callback may kill it).
    bool Fire(Callback which);
    bool Fire(const std::function<void()>& callback);

private:
    void StepSlow(double dt);
    std::pair<int, double> Locate(double pos) const;
    void WalkForward(double to, bool fire);

    // What every frame reads comes first, to keep a running tween within few cache lines.
    double _pos = 0.0;
    double _delayElapsed = 0.0;
    bool _playing = true;
    bool _started = false;
    bool _complete = false;
    bool _killed = false;
    bool _captured = false;
    bool _rendered = false;
    uint64_t _targetId = 0;
    SequenceTween* _parent = nullptr;
    std::weak_ptr<void> _targetLife;
};

}  // namespace eng
