/*
 * Keeps a list without duplicates and ticks it in order. Remove only empties a slot, so it can run
 * during a tick without shifting the indices PostUpdate is using; the empty slots are erased once
 * the loop is done.
 */
#include "engine/anim/AnimatorSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/time/Time.h"

namespace eng {

void AnimatorSystem::Add(Animator& animator) {
    for (auto& a : _animators)
        if (a.Get() == &animator) return;
    _animators.push_back(Ref<Animator>(&animator));
}

void AnimatorSystem::Remove(Animator& animator) {
    // The emptied slot is skipped by the tick, and a later Add appends at the end, so re-enabling
    // moves an animator to the back.
    for (auto& a : _animators)
        if (a.Get() == &animator) a.Reset();
}

void AnimatorSystem::PostUpdate() {
    // By index: an animation event may enable another animator, which appends.
    for (size_t i = 0; i < _animators.size(); ++i)
        if (Animator* a = _animators[i].Get())
            a->Tick(a->updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime()
                                                                      : Time::deltaTime());
    std::erase_if(_animators, [](const Ref<Animator>& a) { return !a; });
}

}  // namespace eng
