/*
 * Drives behaviours through Awake, OnEnable, Start, the tick hooks, OnDisable and OnDestroy, with
 * flags on the behaviour to keep a step from repeating. Attaching, enabling and activating all
 * lead to AwakeAndEnable, which registers tick hooks and queues a Start. RunStarts drains that
 * queue, and tick passes skip whatever has not started, so it has to run before them. The lists
 * hold raw pointers: removal writes null, since a pass may be walking the list, and Compact erases
 * the slots later. Forget or ForgetDying must run before a behaviour is freed.
 */
#include "engine/core/LifeCycle.h"

#include <algorithm>

#include "engine/core/ObjectRegistry.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TickHooks.h"
#include "engine/time/RoutineScheduler.h"

namespace eng {

namespace {

void InsertBySeq(std::vector<Behaviour*>& list, Behaviour* b, uint64_t (*seqOf)(const Behaviour*)) {
    // Creation order; a new behaviour is nearly always the newest, so look from the back.
    uint64_t seq = seqOf(b);
    auto it = list.end();
    while (it != list.begin()) {
        auto prev = it - 1;
        // A null slot has no sequence number to compare, so the search steps over it. Inserting 5
        // into 2, 7, null stops at 2 and gives 2, 5, 7, null.
        if (*prev && seqOf(*prev) < seq) break;
        it = prev;
    }
    list.insert(it, b);
}

// Keeps the slot, so indexes held by a running pass still point at the same entries.
void Null(std::vector<Behaviour*>& list, Behaviour* b) {
    for (auto& x : list)
        if (x == b) x = nullptr;
}

}  // namespace

LifeCycle::LifeCycle(RoutineScheduler& routines) : _routines(routines) {}

void LifeCycle::OnComponentAttached(Component& c) {
    auto* b = dynamic_cast<Behaviour*>(&c);
    if (!b) return;
    // Numbered even when awakening has to wait, so tick order follows attachment and not
    // activation.
    b->_seq = _nextSeq++;
    if (_suspend == 0 && c.gameObject().activeInHierarchy()) AwakeAndEnable(*b);
}

void LifeCycle::AwakeAndEnable(Behaviour& b) {
    SceneObject& o = b.gameObject();
    if (b._destroyPending) return;
    if (!b._awoken) {
        // Set before the hook runs, so an Awake that enables or activates its own behaviour does
        // not awake it again.
        b._awoken = true;
        b._tickMask = TickHooks::Of(b);
        // Inserting now could shift the list under the running pass and call a behaviour twice;
        // RunTick registers these afterwards.
        if (_ticking)
            _tickInserts.push_back(&b);
        else
            RegisterTicks(b);
        b.Awake();
        // Awake may have deactivated the object or asked for its destruction, and then OnEnable
        // must not follow.
        if (!o.activeInHierarchy() || b._destroyPending) return;
    }
    if (b._enabled && !b._enabledCalled) {
        b._enabledCalled = true;
        // _startPending keeps a behaviour that is switched off and on before RunStarts from being
        // queued twice.
        if (!b._started && !b._startPending) {
            b._startPending = true;
            _pendingStart.push_back(&b);
        }
        b.OnEnable();
    }
}

void LifeCycle::RegisterTicks(Behaviour& b) {
    auto seqOf = [](const Behaviour* x) { return x->_seq; };
    if (b._tickMask & TickHooks::kUpdate) InsertBySeq(_update, &b, seqOf);
    if (b._tickMask & TickHooks::kFixedUpdate) InsertBySeq(_fixed, &b, seqOf);
    if (b._tickMask & TickHooks::kLateUpdate) InsertBySeq(_late, &b, seqOf);
}

// _enabledCalled pairs the hooks: OnDisable runs only after an OnEnable, and once for each.
void LifeCycle::Disable(Behaviour& b) {
    if (!b._enabledCalled) return;
    b._enabledCalled = false;
    b.OnDisable();
}

void LifeCycle::SetEnabled(Behaviour& b, bool on) {
    // Stored even while the object is inactive or construction is suspended; Activate acts on it
    // later.
    b._enabled = on;
    if (on) {
        if (_suspend == 0 && b.gameObject().activeInHierarchy()) AwakeAndEnable(b);
    } else {
        Disable(b);
    }
}

void LifeCycle::Activate(SceneObject& o) {
    if (!o.activeInHierarchy()) return;
    // Indexes, not iterators: hooks may add components or children.
    for (size_t i = 0; i < o._components.size(); ++i) {
        if (!o.activeInHierarchy()) return;
        if (auto* b = dynamic_cast<Behaviour*>(o._components[i].get())) AwakeAndEnable(*b);
    }
    // A copy, because hooks may change the child list; each child's state and parent are checked
    // again before it is entered.
    std::vector<Transform*> children = o._transform->children();
    for (Transform* c : children) {
        SceneObject& co = c->gameObject();
        if (co._activeSelf && !co._destroyPending && c->parent() == o._transform && o.activeInHierarchy())
            Activate(co);
    }
}

void LifeCycle::Deactivate(SceneObject& o) {
    for (size_t i = 0; i < o._components.size(); ++i) {
        if (auto* b = dynamic_cast<Behaviour*>(o._components[i].get())) {
            Disable(*b);
            // Comes after Disable, so routines started in OnDisable are stopped too. Disabling a
            // behaviour alone does not stop its routines.
            _routines.StopOwner(b);
        }
    }
    std::vector<Transform*> children = o._transform->children();
    for (Transform* c : children)
        if (c->gameObject()._activeSelf) Deactivate(c->gameObject());
}

// The caller reads wasActive before its change. Equal values mean no hooks are due, for example
// when a child is switched on under an inactive parent.
void LifeCycle::OnHierarchyActiveMaybeChanged(SceneObject& o, bool wasActive) {
    if (_suspend > 0) return;
    bool now = o.activeInHierarchy();
    if (now == wasActive) return;
    if (now)
        Activate(o);
    else
        Deactivate(o);
}

// Calls no OnDisable and leaves the list entries in place; Disable and Forget or ForgetDying
// handle those. Clearing _awoken keeps a second call from repeating OnDestroy.
void LifeCycle::Destroy(Behaviour& b) {
    _routines.StopOwner(&b);
    if (b._awoken) {
        b._awoken = false;
        b.OnDestroy();
    }
}

void LifeCycle::Forget(Behaviour& b) {
    for (auto* list : {&_update, &_fixed, &_late, &_pendingStart, &_tickInserts})
        Null(*list, &b);
}

// Reads each behaviour's object, so it must run while the dying objects still exist.
void LifeCycle::ForgetDying() {
    for (auto* list : {&_update, &_fixed, &_late, &_pendingStart, &_tickInserts})
        for (auto& b : *list)
            if (b && b->_object->_dying) b = nullptr;
    // Outside a tick pass the lists can shrink now, which keeps creation-order inserts cheap.
    if (!_ticking) Compact();
}

void LifeCycle::Compact() {
    if (_ticking) return;
    // The other two lists are left out because RunStarts and RunTick empty them.
    for (auto* list : {&_update, &_fixed, &_late})
        std::erase(*list, nullptr);
}

bool LifeCycle::RunStarts() {
    if (_pendingStart.empty()) return false;
    // Indexes: a Start may enable more behaviours, which start in this same call.
    for (size_t i = 0; i < _pendingStart.size(); ++i) {
        Behaviour* b = _pendingStart[i];
        if (!b) continue;
        // The slot and flag are cleared before Start, so the behaviour can be queued again if it
        // is skipped below because it is disabled.
        _pendingStart[i] = nullptr;
        b->_startPending = false;
        if (b->_started || b->_destroyPending) continue;
        if (!b->_enabledCalled) continue;  // started when next enabled
        b->_started = true;
        b->Start();
    }
    _pendingStart.clear();
    return true;
}

template <class F>
void LifeCycle::RunTick(std::vector<Behaviour*>& list, F call) {
    // Behaviours that awake during the pass join the lists after it, so none runs twice.
    _ticking = true;
    size_t n = list.size();
    for (size_t i = 0; i < n && i < list.size(); ++i) {
        Behaviour* b = list[i];
        // A behaviour enabled earlier in this pass is skipped until RunStarts has started it.
        if (!b || !b->_enabledCalled || b->_destroyPending || !b->_started) continue;
        call(b);
    }
    _ticking = false;
    std::vector<Behaviour*> pending;
    // Taken out first, so the list is empty again before registration; entries nulled by Forget
    // are skipped.
    pending.swap(_tickInserts);
    for (Behaviour* b : pending)
        if (b) RegisterTicks(*b);
}

void LifeCycle::RunFixedUpdate() {
    RunTick(_fixed, [](Behaviour* b) { b->FixedUpdate(); });
}
void LifeCycle::RunUpdate() {
    RunTick(_update, [](Behaviour* b) { b->Update(); });
}
void LifeCycle::RunLateUpdate() {
    RunTick(_late, [](Behaviour* b) { b->LateUpdate(); });
}

// Collects the receivers before calling any, because a handler may change the objects or
// components being walked. Each Ref is resolved just before its call, so one that yields null is
// skipped. Enabled state is tested only while collecting, so a behaviour disabled by an earlier
// handler still gets the call.
template <class F>
void LifeCycle::Broadcast(const ObjectRegistry& objects, F call) {
    std::vector<Ref<Behaviour>> list;
    for (auto& o : objects.objects())
        if (o && !o->_destroyPending && o->activeInHierarchy())
            for (auto& c : o->_components)
                if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->_enabledCalled) list.emplace_back(b);
    for (auto& r : list)
        if (auto* b = r.Get()) call(*b);
}

void LifeCycle::SendApplicationFocus(const ObjectRegistry& objects, bool focused) {
    Broadcast(objects, [&](Behaviour& b) { b.OnApplicationFocus(focused); });
}
void LifeCycle::SendApplicationPause(const ObjectRegistry& objects, bool paused) {
    Broadcast(objects, [&](Behaviour& b) { b.OnApplicationPause(paused); });
}
void LifeCycle::SendApplicationQuit(const ObjectRegistry& objects) {
    Broadcast(objects, [](Behaviour& b) { b.OnApplicationQuit(); });
}

}  // namespace eng
