/*
 * Forwards a behaviour's enable switch, delayed calls and routines to the world its object lives
 * in. Delayed calls and routines are filed under the behaviour's own pointer together with its
 * LifeToken, and the cancel and query calls pass that same pointer to find them again.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"

namespace eng {

void Behaviour::SetEnabled(bool on) {
    if (on == _enabled) return;
    // _enabled is not written here; the world receives the requested value. The check above makes
    // a repeated call do nothing.
    world().SetBehaviourEnabled(*this, on);
}

void Behaviour::ScheduleInvoke(InvokeKey key, std::function<void()> fn, float delay, float repeat) {
    // The delay becomes an absolute due time on the game clock: 2.5 s requested at time 10 is due
    // at 12.5.
    world().invokes().Schedule(this, LifeToken(), key, std::move(fn), Time::timeAsDouble() + delay, repeat);
}

void Behaviour::CancelInvokeKey(const InvokeKey& key) {
    world().invokes().Cancel(this, key);
}
void Behaviour::CancelInvoke() {
    world().invokes().CancelAll(this);
}
bool Behaviour::IsInvokingKey(const InvokeKey& key) const {
    return world().invokes().IsInvoking(this, key);
}
bool Behaviour::IsInvoking() const {
    return world().invokes().IsInvoking(this);
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    // Either way it would never be resumed; starting one on an inactive object is the caller's mistake.
    if (!gameObject().activeInHierarchy()) {
        Log::Error("Can't start a routine on '{}': the object is inactive", gameObject().name);
        return {};
    }
    // An object waiting for the end-of-frame sweep can still be active, so it needs its own check;
    // the caller gets an empty handle and no log line.
    if (IsDestroying()) return {};
    return world().routines().Start(this, LifeToken(), std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle handle) {
    world().routines().Stop(handle);
}
void Behaviour::StopAllRoutines() {
    world().routines().StopOwner(this);
}

}  // namespace eng
