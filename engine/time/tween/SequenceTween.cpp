/*
 * Plays child tweens and callbacks placed along one timeline. The building calls give each item a
 * start time and stretch settings.duration to cover it; they are refused once the sequence has
 * rendered or been killed. Playback goes through RenderSpan, which mirrors odd yoyo loops, to
 * RenderLocal, which seeks the children a move touches and fires the callbacks it crosses. Sorting
 * by start is put off until a render finds the list out of order.
 */
#include "engine/time/tween/SequenceTween.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace eng {

bool SequenceTween::CanBuild() const {
    if (_rendered || killed()) {
        Log::Warning("Tween sequence: cannot change a sequence that has started or was killed");
        return false;
    }
    return true;
}

bool SequenceTween::Adopt(const std::shared_ptr<TweenBase>& child) {
    if (!CanBuild()) return false;
    if (!child || child.get() == this || child->_parent || child->_rendered || !child->Alive()) {
        Log::Warning("Tween sequence: a child must be a fresh, live tween that is in no other sequence");
        return false;
    }
    // A child without a parent can still be the outermost sequence around this one, so the whole
    // chain is walked.
    for (const TweenBase* p = this; p; p = p->_parent)
        if (p == child.get()) {
            Log::Warning("Tween sequence: cannot nest a sequence inside itself");
            return false;
        }
    // Both settings are changed before the caller reads the child's Span to place it.
    if (child->settings.loops < 0) {
        Log::Warning("Tween sequence: an endless child plays one loop");
        child->settings.loops = 1;
    }
    if (child->settings.speedBased) {
        Log::Warning("Tween sequence: a speed-based child uses its value as a duration");
        child->settings.speedBased = false;
    }
    child->_parent = this;
    return true;
}

void SequenceTween::Place(double start, std::shared_ptr<TweenBase> node, std::function<void()> callback) {
    // A callback has no length. With a duration of 2, a child of span 1.5 placed at 1 ends at 2.5,
    // which becomes the new duration.
    double end = start + (node ? node->Span() : 0.0);
    if (!_children.empty() && start < _children.back().start) _sorted = false;
    _children.push_back({start, std::move(node), std::move(callback), _nextOrder++});
    settings.duration = std::max(settings.duration, end);
}

void SequenceTween::Shift(double seconds) {
    for (auto& c : _children)
        c.start += seconds;
    // Moves with the items so that a later Join still lines up with the same tween.
    _lastStart += seconds;
    settings.duration += seconds;
}

bool SequenceTween::Append(const std::shared_ptr<TweenBase>& child) {
    if (!Adopt(child)) return false;
    _lastStart = settings.duration;
    Place(_lastStart, child, {});
    return true;
}

bool SequenceTween::Join(const std::shared_ptr<TweenBase>& child) {
    if (!Adopt(child)) return false;
    Place(_lastStart, child, {});
    return true;
}

bool SequenceTween::Insert(double time, const std::shared_ptr<TweenBase>& child) {
    if (!Adopt(child)) return false;
    _lastStart = std::max(0.0, time);
    Place(_lastStart, child, {});
    return true;
}

bool SequenceTween::Prepend(const std::shared_ptr<TweenBase>& child) {
    if (!Adopt(child)) return false;
    Shift(child->Span());
    _lastStart = 0.0;
    Place(0.0, child, {});
    _sorted = false;
    return true;
}

bool SequenceTween::AppendInterval(double seconds) {
    if (!CanBuild()) return false;
    settings.duration += std::max(0.0, seconds);
    return true;
}

bool SequenceTween::PrependInterval(double seconds) {
    if (!CanBuild()) return false;
    Shift(std::max(0.0, seconds));
    return true;
}

bool SequenceTween::AppendCallback(std::function<void()> callback) {
    if (!CanBuild()) return false;
    // _lastStart stays as it was, so a Join after this starts with the last placed tween, not with
    // the callback.
    Place(settings.duration, nullptr, std::move(callback));
    return true;
}

bool SequenceTween::InsertCallback(double time, std::function<void()> callback) {
    if (!CanBuild()) return false;
    Place(std::max(0.0, time), nullptr, std::move(callback));
    return true;
}

void SequenceTween::RenderSpan(int loop, double from, double to, bool fire) {
    double d = settings.duration;
    // Odd yoyo loops run backwards: with a duration of 4, a move from 1 to 3 is rendered as 3 to
    // 1.
    if (settings.loopType == LoopType::Yoyo && (loop & 1)) {
        from = d - from;
        to = d - to;
    }
    // Items placed at 0 must fire when a loop begins, so a fresh loop starts from just before 0.
    if (_freshLoop && from == 0.0 && to >= from) from = -1.0;
    _freshLoop = false;
    RenderLocal(from, to, fire);
}

void SequenceTween::OnLoopRestart() {
    // Takes the rendered children back to their start, last first, without firing callbacks.
    RenderLocal(settings.duration, 0.0, false);
    _freshLoop = true;
}

void SequenceTween::ResetToStart() {
    RenderLocal(settings.duration, 0.0, false);
    _freshLoop = true;
}

void SequenceTween::OnKilled() {
    for (auto& c : _children)
        if (c.node) c.node->KillSilently();
}

void SequenceTween::RenderLocal(double from, double to, bool fire) {
    if (!_sorted) {
        std::stable_sort(_children.begin(), _children.end(), [](const Child& a, const Child& b) {
            return a.start != b.start ? a.start < b.start : a.order < b.order;
        });
        _sorted = true;
    }
    bool forward = to >= from;
    size_t n = _children.size();
    for (size_t i = 0; i < n; ++i) {
        // Backwards, later children go first so earlier ones leave the values they own.
        Child& c = _children[forward ? i : n - 1 - i];
        double a = from - c.start, b = to - c.start;
        double span = c.node ? c.node->Span() : 0.0;
        // The uneven bounds make a callback fire once per crossing: with one at 2, moving 1.5 to 2
        // fires it and 2 to 2.5 does not; backwards, 2.5 to 2 fires it and 2 to 1.5 does not.
        bool touched =
            forward ? (b >= 0.0 && a < span && a < b) : (a > 0.0 && (b < span || (span == 0.0 && b <= 0.0)));
        if (!touched) continue;
        if (c.callback) {
            if (fire && !Fire(c.callback)) return;
            continue;
        }
        if (!c.node->Alive()) continue;
        // Going backwards, a child that has not rendered yet has nothing to undo.
        if (!forward && !c.node->_rendered) continue;
        // Clamped so that a child passed in one big move still lands exactly on its end.
        c.node->SeekSpan(std::clamp(b, 0.0, span), fire);
        if (!Alive()) return;
    }
}

}  // namespace eng
