#pragma once

#include <cstdint>
#include <vector>

namespace eng {

class Behaviour;
class Component;
class ObjectRegistry;
class RoutineScheduler;
class SceneObject;

/// Calls the behaviours' hooks: Awake and OnEnable as objects become active, Start before the first tick,
/// the per-frame hooks in creation order, OnDisable and OnDestroy as they go.
class LifeCycle {
public:
    explicit LifeCycle(RoutineScheduler& routines);

    /// A component joined an object; a behaviour awakes at once on an active object outside construction.
    void OnComponentAttached(Component& c);
    /// Enabling an awake behaviour on an active object calls OnEnable and queues its Start; disabling calls
    /// OnDisable.
    void SetEnabled(Behaviour& b, bool on);
    /// An object's activeInHierarchy may have changed: awake and enable, or disable, its tree.
    void OnHierarchyActiveMaybeChanged(SceneObject& o, bool wasActive);
    /// Awakes and enables an active tree built while construction was suspended.
    void Activate(SceneObject& o);
    /// OnDisable on the tree's enabled behaviours; their routines stop.
    void Deactivate(SceneObject& o);
    /// OnDisable when it was enabled.
    void Disable(Behaviour& b);
    /// Its routines stop and, if it ever awoke, OnDestroy runs; it leaves every list.
    void Destroy(Behaviour& b);
    /// Drops its list entries (a component destroyed on its own).
    void Forget(Behaviour& b);
    /// Drops the list entries of behaviours whose objects are about to be freed.
    void ForgetDying();

    /// While suspended, attached behaviours wait for Activate (the loader builds whole trees first).
    void Suspend() { ++_suspend; }
    void Resume() { --_suspend; }

    /// Start on every behaviour enabled since the last call, including those their Starts enable.
    /// False when there was none.
    bool RunStarts();
    /// One pass of a per-frame hook over the started, enabled behaviours whose type overrides it, in
    /// creation order; those that awake during the pass join after it.
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    /// Shrinks the lists after destroys.
    void Compact();

    /// Application notifications, to every active and enabled behaviour.
    void SendApplicationFocus(const ObjectRegistry& objects, bool focused);
    void SendApplicationPause(const ObjectRegistry& objects, bool paused);
    void SendApplicationQuit(const ObjectRegistry& objects);

private:
    void AwakeAndEnable(Behaviour& b);
    void RegisterTicks(Behaviour& b);
    template <class F>
    void RunTick(std::vector<Behaviour*>& list, F call);
    template <class F>
    void Broadcast(const ObjectRegistry& objects, F call);

    RoutineScheduler& _routines;
    std::vector<Behaviour*> _update, _fixed, _late, _pendingStart, _tickInserts;
    uint64_t _nextSeq = 1;
    int _suspend = 0;
    bool _ticking = false;
};

}  // namespace eng
