#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/time/tween/SequenceTween.h"
#include "engine/time/tween/TweenBase.h"

namespace eng {

/// The setters and controls every handle shares. A handle never keeps its tween alive: once the tween has
/// been killed every call is a no-op and the queries answer as for a dead tween. Settings belong before
/// the tween starts (the next tween update) and before it is added to a sequence.
template <class Self>
class TweenControls {
public:
    Self& SetEase(Ease ease, float overshoot = kDefaultOvershoot) {
        return Set([&](TweenSettings& s) {
            s.ease = ease;
            s.overshoot = overshoot;
        });
    }
    Self& SetDelay(float seconds) {
        return Set([&](TweenSettings& s) { s.delay = seconds > 0.f ? seconds : 0.f; });
    }
    /// `count` -1 loops forever.
    Self& SetLoops(int count, LoopType type = LoopType::Restart) {
        return Set([&](TweenSettings& s) {
            s.loops = count;
            s.loopType = type;
        });
    }
    /// True: advances in real time, ignoring the time scale.
    Self& SetUpdate(bool unscaled) {
        return Set([&](TweenSettings& s) { s.unscaled = unscaled; });
    }
    /// The duration given at creation becomes a speed in units (or degrees) per second.
    Self& SetSpeedBased(bool on = true) {
        return Set([&](TweenSettings& s) { s.speedBased = on; });
    }
    Self& SetId(int id) {
        return Set([&](TweenSettings& s) { s.Extras().id = id; });
    }
    Self& SetId(std::string id) {
        return Set([&](TweenSettings& s) { s.Extras().id = std::move(id); });
    }
    /// False keeps a finished tween around, paused at its end, to be rewound or restarted.
    Self& SetAutoKill(bool on) {
        return Set([&](TweenSettings& s) { s.autoKill = on; });
    }
    /// The given value is an offset from the value read at the start.
    Self& SetRelative(bool on = true) {
        return Set([&](TweenSettings& s) { s.relative = on; });
    }
    Self& SetTarget(const Object& target) {
        if (auto t = _tween.lock()) t->SetTarget(target);
        return self();
    }
    Self& OnStart(std::function<void()> fn) {
        return Set([&](TweenSettings& s) { s.Extras().onStart = std::move(fn); });
    }
    Self& OnUpdate(std::function<void()> fn) {
        return Set([&](TweenSettings& s) { s.Extras().onUpdate = std::move(fn); });
    }
    Self& OnStepComplete(std::function<void()> fn) {
        return Set([&](TweenSettings& s) { s.Extras().onStepComplete = std::move(fn); });
    }
    Self& OnComplete(std::function<void()> fn) {
        return Set([&](TweenSettings& s) { s.Extras().onComplete = std::move(fn); });
    }
    Self& OnKill(std::function<void()> fn) {
        return Set([&](TweenSettings& s) { s.Extras().onKill = std::move(fn); });
    }

    /// Controls act on root tweens; a tween inside a sequence follows its sequence.
    void Play() const {
        Do([](TweenBase& t) { t.Play(); });
    }
    void Pause() const {
        Do([](TweenBase& t) { t.Pause(); });
    }
    void Restart(bool includeDelay = true) const {
        Do([=](TweenBase& t) { t.Restart(includeDelay); });
    }
    void Rewind(bool includeDelay = true) const {
        Do([=](TweenBase& t) { t.Rewind(includeDelay); });
    }
    void Complete() const {
        Do([](TweenBase& t) { t.Complete(); });
    }
    void Kill(bool complete = false) const {
        Do([=](TweenBase& t) { t.Kill(complete); });
    }
    /// Jumps to `seconds` (delay excluded) without firing callbacks.
    void Goto(float seconds, bool andPlay = false) const {
        Do([=](TweenBase& t) { t.Goto(seconds, andPlay); });
    }

    bool IsActive() const {
        auto t = _tween.lock();
        return t && t->Alive();
    }
    bool IsPlaying() const {
        auto t = _tween.lock();
        return t && t->playing();
    }
    bool IsComplete() const {
        auto t = _tween.lock();
        return t && t->Alive() && t->complete();
    }
    float Elapsed(bool includeLoops = true) const {
        auto t = _tween.lock();
        return t ? static_cast<float>(t->Elapsed(includeLoops)) : 0.f;
    }
    /// Endless tweens answer infinity with `includeLoops`.
    float Duration(bool includeLoops = true) const {
        auto t = _tween.lock();
        return t ? static_cast<float>(t->Duration(includeLoops)) : 0.f;
    }

    std::shared_ptr<TweenBase> Lock() const { return _tween.lock(); }
    explicit operator bool() const { return IsActive(); }

protected:
    TweenControls() = default;
    explicit TweenControls(std::weak_ptr<TweenBase> t) : _tween(std::move(t)) {}
    Self& self() { return static_cast<Self&>(*this); }
    template <class F>
    Self& Set(F f) {
        if (auto t = _tween.lock()) f(t->settings);
        return self();
    }
    template <class F>
    void Do(F f) const {
        if (auto t = _tween.lock(); t && !t->killed()) f(*t);
    }
    std::weak_ptr<TweenBase> _tween;
};

/// A weak handle to a tween, a delayed call or a sequence.
class TweenHandle : public TweenControls<TweenHandle> {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<TweenBase> t) : TweenControls(std::move(t)) {}
};

/// A weak handle to a sequence, with the calls that lay out its timeline.
class SequenceHandle : public TweenControls<SequenceHandle> {
public:
    SequenceHandle() = default;
    explicit SequenceHandle(std::weak_ptr<SequenceTween> s) : TweenControls(s), _sequence(std::move(s)) {}
    operator TweenHandle() const { return TweenHandle(_tween); }

    /// After everything so far.
    SequenceHandle& Append(const TweenHandle& t) {
        return Build([&](SequenceTween& s) { s.Append(t.Lock()); });
    }
    /// At the start of the previously added tween.
    SequenceHandle& Join(const TweenHandle& t) {
        return Build([&](SequenceTween& s) { s.Join(t.Lock()); });
    }
    SequenceHandle& Insert(float time, const TweenHandle& t) {
        return Build([&](SequenceTween& s) { s.Insert(time, t.Lock()); });
    }
    /// At the start, pushing everything else later.
    SequenceHandle& Prepend(const TweenHandle& t) {
        return Build([&](SequenceTween& s) { s.Prepend(t.Lock()); });
    }
    SequenceHandle& AppendInterval(float seconds) {
        return Build([&](SequenceTween& s) { s.AppendInterval(seconds); });
    }
    SequenceHandle& PrependInterval(float seconds) {
        return Build([&](SequenceTween& s) { s.PrependInterval(seconds); });
    }
    SequenceHandle& AppendCallback(std::function<void()> fn) {
        return Build([&](SequenceTween& s) { s.AppendCallback(std::move(fn)); });
    }
    SequenceHandle& InsertCallback(float time, std::function<void()> fn) {
        return Build([&](SequenceTween& s) { s.InsertCallback(time, std::move(fn)); });
    }

private:
    template <class F>
    SequenceHandle& Build(F f) {
        if (auto s = _sequence.lock()) f(*s);
        return *this;
    }
    std::weak_ptr<SequenceTween> _sequence;
};

}  // namespace eng
