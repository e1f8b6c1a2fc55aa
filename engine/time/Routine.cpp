/*
 * Builds the wait objects that routines co_await and, in Arm, records a wait in the routine's root
 * for the scheduler to test on later passes. Before that, `until` is a duration; Arm turns it into
 * a deadline on the game or real clock.
 */
#include "engine/time/Routine.h"

#include "engine/time/Time.h"

namespace eng {

void detail::RoutineWaitAwaiter::Arm(RoutineRoot& r) {
    r.wait = wait;
    // The update pass resumes the routine only in a later frame than this one.
    r.frame = Time::frameCount();
    r.predicate = predicate;
    if (wait == RoutineWait::GameSeconds) r.until = Time::timeAsDouble() + until;
    if (wait == RoutineWait::RealSeconds) r.until = Time::realtimeSinceStartup() + until;
}

detail::RoutineWaitAwaiter NextFrame() {
    return {RoutineWait::NextFrame, 0.0, {}};
}
detail::RoutineWaitAwaiter Seconds(float seconds) {
    return {RoutineWait::GameSeconds, seconds, {}};
}
detail::RoutineWaitAwaiter RealSeconds(float seconds) {
    return {RoutineWait::RealSeconds, seconds, {}};
}
detail::RoutineWaitAwaiter Until(std::function<bool()> predicate) {
    return {RoutineWait::Until, 0.0, std::move(predicate)};
}
detail::RoutineWaitAwaiter FixedStep() {
    return {RoutineWait::FixedStep, 0.0, {}};
}
detail::RoutineWaitAwaiter EndOfFrame() {
    return {RoutineWait::EndOfFrame, 0.0, {}};
}

}  // namespace eng
