/*
 * Steps root tweens once per update and kills or completes them in bulk. New tweens wait in a
 * pending list until Update moves them to the active one, steps those that are playing, then drops
 * the killed and nested ones. The bulk calls share ForEachRoot, which searches both lists, so a
 * tween can be killed before its first step.
 */
#include "engine/time/tween/TweenSystem.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/time/Time.h"

namespace eng {

void TweenSystem::Add(std::shared_ptr<TweenBase> tween) {
    if (tween) _pending.push_back(std::move(tween));
}

void TweenSystem::PostUpdate() {
    Update(Time::deltaTime(), Time::unscaledDeltaTime());
}

void TweenSystem::Update(float scaledDelta, float unscaledDelta) {
    // Tweens made since the last update join now; those made during this one wait for the next.
    if (!_pending.empty()) {
        _active.insert(_active.end(), std::make_move_iterator(_pending.begin()),
                       std::make_move_iterator(_pending.end()));
        _pending.clear();
    }
    // Add only touches _pending, so a callback that creates tweens during the loop neither resizes
    // _active nor invalidates t.
    size_t n = _active.size();
    bool anyDead = false;
    for (size_t i = 0; i < n; ++i) {
        TweenBase& t = *_active[i];
        if (t.nested() || !t.Alive()) {
            // A tween that reaches this call has lost its target. The sweep below tests killed(),
            // not Alive(), so it has to be killed to be dropped.
            if (!t.killed() && !t.nested()) t.KillSilently();
            anyDead = true;
            continue;
        }
        // Paused and finished tweens stay listed, so they can be played or restarted later.
        if (!t.playing()) continue;
        t.Step(t.settings.unscaled ? unscaledDelta : scaledDelta);
        if (t.killed()) anyDead = true;
    }
    if (anyDead)
        std::erase_if(_active,
                      [](const std::shared_ptr<TweenBase>& t) { return t->nested() || t->killed(); });
}

template <class Pred, class Action>
int TweenSystem::ForEachRoot(Pred pred, Action action) {
    // Snapshot: the actions run callbacks, which may add or kill tweens.
    std::vector<std::shared_ptr<TweenBase>> hits;
    for (auto* list : {&_active, &_pending})
        for (auto& t : *list)
            if (!t->nested() && t->Alive() && pred(*t)) hits.push_back(t);
    for (auto& t : hits)
        action(*t);
    // Counts the matches found before any action ran.
    return static_cast<int>(hits.size());
}

int TweenSystem::Kill(const Object& target, bool complete) {
    uint64_t id = target.GetInstanceID();
    return ForEachRoot([id](const TweenBase& t) { return t.HasTarget(id); },
                       [complete](TweenBase& t) { t.Kill(complete); });
}

int TweenSystem::Kill(const Id& id, bool complete) {
    // Extras made only for a callback hold an empty id, so an empty argument would match those
    // tweens.
    if (std::holds_alternative<std::monostate>(id)) return 0;
    return ForEachRoot([&id](const TweenBase& t) { return t.HasId(id); },
                       [complete](TweenBase& t) { t.Kill(complete); });
}

int TweenSystem::Complete(const Object& target) {
    uint64_t id = target.GetInstanceID();
    return ForEachRoot([id](const TweenBase& t) { return t.HasTarget(id); },
                       [](TweenBase& t) { t.Complete(); });
}

int TweenSystem::KillAll(bool complete) {
    return ForEachRoot([](const TweenBase&) { return true; }, [complete](TweenBase& t) { t.Kill(complete); });
}

int TweenSystem::ActiveCount() const {
    int n = 0;
    for (auto* list : {&_active, &_pending})
        for (auto& t : *list)
            if (!t->nested() && t->Alive()) ++n;
    return n;
}

}  // namespace eng
