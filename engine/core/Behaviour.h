#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/time/InvokeScheduler.h"
#include "engine/time/RoutineScheduler.h"

namespace eng {

class Collider;
struct Collision;

/// A component with an enabled flag and the life-cycle hooks. Only the per-frame hooks a type overrides are
/// called; a behaviour without Update costs nothing per frame.
class Behaviour : public Component {
public:
    bool enabled() const { return _enabled; }
    /// Enabling calls OnEnable (and later Start) when the object is active; disabling calls OnDisable.
    void SetEnabled(bool on);
    /// Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const { return _enabledCalled; }

    /// Runs `method` after `seconds` of game time. Survives disabling and deactivation; dies with the object.
    template <class T>
    void Invoke(void (T::*method)(), float seconds) {
        ScheduleInvoke(
            InvokeKey::Of(method), [this, method] { (static_cast<T*>(this)->*method)(); }, seconds, 0.f);
    }
    template <class T>
    void InvokeRepeating(void (T::*method)(), float seconds, float repeatRate) {
        ScheduleInvoke(
            InvokeKey::Of(method), [this, method] { (static_cast<T*>(this)->*method)(); }, seconds,
            repeatRate);
    }
    template <class T>
    void CancelInvoke(void (T::*method)()) {
        CancelInvokeKey(InvokeKey::Of(method));
    }
    void CancelInvoke();
    template <class T>
    bool IsInvoking(void (T::*method)()) const {
        return IsInvokingKey(InvokeKey::Of(method));
    }
    bool IsInvoking() const;

    /// Starts a routine; it runs to its first wait before this returns. It stops when this object is
    /// deactivated or destroyed (not when only this behaviour is disabled).
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

protected:
    /// Once, when the object first becomes active. Sibling components exist; other objects may not have
    /// awoken.
    virtual void Awake() {}
    /// Each time the behaviour becomes enabled and its object active.
    virtual void OnEnable() {}
    /// Once, before the first Update and before the end of the frame that enabled it. Every object loaded
    /// with this one has run Awake and OnEnable.
    virtual void Start() {}
    /// Every frame while active and enabled.
    virtual void Update() {}
    /// Every physics step (0.02 s of game time) while active and enabled.
    virtual void FixedUpdate() {}
    /// Every frame after all Updates, routines, delayed calls and tweens.
    virtual void LateUpdate() {}
    /// When disabled, deactivated or about to be destroyed.
    virtual void OnDisable() {}
    /// Once, at destruction, if the behaviour ever awoke.
    virtual void OnDestroy() {}

    /// Physics events, after each physics step, on both objects of the pair.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}

    /// Application notifications, to every active behaviour.
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class World;
    friend class LifeCycle;
    friend class DestroyQueue;
    friend class PhysicsEvents;
    friend struct TickHooks;
    void ScheduleInvoke(InvokeKey key, std::function<void()> fn, float delay, float repeat);
    void CancelInvokeKey(const InvokeKey& key);
    bool IsInvokingKey(const InvokeKey& key) const;

    uint64_t _seq = 0;
    uint8_t _tickMask = 0;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enabledCalled = false;
    bool _startPending = false;

public:
    // Engine use: lets modules (physics, UI) deliver hooks without friendship of every module.
    struct Hooks {
        static void TriggerEnter(Behaviour& b, Collider& c) { b.OnTriggerEnter(c); }
        static void TriggerStay(Behaviour& b, Collider& c) { b.OnTriggerStay(c); }
        static void TriggerExit(Behaviour& b, Collider& c) { b.OnTriggerExit(c); }
        static void CollisionEnter(Behaviour& b, const Collision& c) { b.OnCollisionEnter(c); }
        static void CollisionStay(Behaviour& b, const Collision& c) { b.OnCollisionStay(c); }
        static void CollisionExit(Behaviour& b, const Collision& c) { b.OnCollisionExit(c); }
    };
};

}  // namespace eng
