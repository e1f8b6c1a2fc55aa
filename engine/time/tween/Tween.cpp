/*
 * Creates tweens, hands them to the current world's tween system and returns handles to them.
 * Killing and completing by target or id are passed straight to that system, and its counts are
 * returned.
 */
#include "engine/time/tween/Tween.h"

namespace eng {

TweenHandle Tween::Register(std::shared_ptr<TweenBase> tween, float duration, const Object* target) {
    // Negative and NaN durations become 0.
    tween->settings.duration = duration > 0.f ? duration : 0.f;
    if (target) tween->SetTarget(*target);
    // The handle must be made before the pointer is moved into the system.
    TweenHandle handle(tween);
    System().Add(std::move(tween));
    return handle;
}

TweenHandle Tween::Custom(std::function<void()> capture, std::function<void(float, float)> apply,
                          float duration, const Object* target) {
    return Register(std::make_shared<CustomTween>(std::move(capture), std::move(apply)), duration, target);
}

// Bypasses Register, so no duration or target is set here.
SequenceHandle Tween::Sequence() {
    auto seq = std::make_shared<SequenceTween>();
    SequenceHandle handle(seq);
    System().Add(std::move(seq));
    return handle;
}

// The tween has nothing to capture or apply; its duration is the wait, and completion makes the
// call.
TweenHandle Tween::DelayedCall(float seconds, std::function<void()> fn, bool ignoreTimeScale) {
    TweenHandle h = Custom({}, {}, seconds, nullptr);
    return h.SetEase(Ease::Linear).SetUpdate(ignoreTimeScale).OnComplete(std::move(fn));
}

int Tween::Kill(const Object& target, bool complete) {
    return System().Kill(target, complete);
}
int Tween::Kill(int id, bool complete) {
    return System().Kill(TweenSystem::Id{id}, complete);
}
int Tween::Kill(const std::string& id, bool complete) {
    return System().Kill(TweenSystem::Id{id}, complete);
}
int Tween::Complete(const Object& target) {
    return System().Complete(target);
}
int Tween::KillAll(bool complete) {
    return System().KillAll(complete);
}

}  // namespace eng
