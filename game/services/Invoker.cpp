/*
 * Runs an action after a delay as a routine on the given owner.
 */
#include "game/services/Invoker.h"

namespace game {

namespace {
// Takes the action by value, so the coroutine keeps its own copy through the wait.
eng::Routine DelayedAction(std::function<void()> action, float delay) {
    co_await eng::Seconds(delay);
    if (action) action();
}
}  // namespace

eng::RoutineHandle Invoker::Invoke(eng::Behaviour* owner, std::function<void()> action, float delay) {
    if (!owner) return {};
    return owner->StartRoutine(DelayedAction(std::move(action), delay));
}

}  // namespace game
