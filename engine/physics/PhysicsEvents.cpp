#include "engine/physics/PhysicsEvents.h"

#include <algorithm>
#include <iterator>

#include "engine/core/SceneObject.h"
#include "engine/core/StructureVersion.h"
#include "engine/core/TickHooks.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsRecords.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

namespace {

void CollectListeners(const Collider& c, std::vector<Ref<Behaviour>>& out) {
    auto collect = [&out](const SceneObject& o) {
        for (auto& comp : o.components())
            if (auto* b = dynamic_cast<Behaviour*>(comp.get());
                b && (TickHooks::Of(*b) & TickHooks::kContacts))
                out.emplace_back(b);
    };
    collect(c.gameObject());
    if (Rigidbody* rb = c.attachedRigidbody(); rb && &rb->gameObject() != &c.gameObject())
        collect(rb->gameObject());
}

// Who hears about a collider's contacts: cached on its record; a collider already out of the world (its
// exits are still owed) is looked up into `uncached`.
const std::vector<Ref<Behaviour>>& ListenersOf(const Collider& c, std::vector<Ref<Behaviour>>& uncached) {
    PhysicsWorld* pw = PhysicsWorld::Current();
    auto* r = pw ? const_cast<ColliderRecord*>(pw->RecordOf(c)) : nullptr;
    if (!r) {
        uncached.clear();
        CollectListeners(c, uncached);
        return uncached;
    }
    if (uint64_t now = StructureVersion::Current(); r->listenersStamp != now) {
        r->listeners.clear();
        CollectListeners(c, r->listeners);
        r->listenersStamp = now;
    }
    return r->listeners;
}

}  // namespace

PhysicsEvents::PairData& PhysicsEvents::Frame::Touch(Collider* a, Collider* b, bool trigger, Vector3 velA,
                                                     Vector3 velB) {
    if (a->GetInstanceID() > b->GetInstanceID()) {
        std::swap(a, b);
        std::swap(velA, velB);
    }
    auto [it, added] = index.try_emplace(Key{a->GetInstanceID(), b->GetInstanceID()}, pairs.size());
    if (added) pairs.push_back(PairData{a, b, trigger, velA, velB, {}});
    return pairs[it->second];
}

void PhysicsEvents::Frame::Clear() {
    pairs.clear();
    index.clear();
}

void PhysicsEvents::Raise(Phase phase, Collider& self, Collider& other, bool trigger, const PairData* data,
                          bool selfIsA) {
    // Most colliders have nobody listening (floors, walls, furniture): nothing to build or call.
    std::vector<Ref<Behaviour>> uncached;
    const std::vector<Ref<Behaviour>>& listeners = ListenersOf(self, uncached);
    if (listeners.empty()) return;
    // Disabled behaviours hear too; inactive and dying objects do not.
    auto hears = [](const Behaviour& b) {
        return b.gameObject().activeInHierarchy() && !b.IsDestroying() && !b.gameObject().IsDestroying();
    };
    // A snapshot: handlers may add, remove or disable components, which rebuilds the cached list.
    std::vector<Ref<Behaviour>> targets;
    for (const Ref<Behaviour>& l : listeners)
        if (Behaviour* b = l.Get(); b && hears(*b)) targets.push_back(l);
    if (targets.empty()) return;
    Collision collision;
    if (!trigger) {
        collision.collider = &other;
        collision.gameObject = &other.gameObject();
        collision.rigidbody = other.attachedRigidbody();
        collision.transform = &other.transform();
        if (data) {
            collision.relativeVelocity =
                selfIsA ? data->velocityB - data->velocityA : data->velocityA - data->velocityB;
            for (auto& c : data->contacts)
                collision.contacts.push_back(
                    {c.point, selfIsA ? c.normalOnB : -c.normalOnB, c.distance, &self, &other});
        }
    }
    Ref<Collider> otherRef(other);
    for (auto& t : targets) {
        Behaviour* b = t.Get();
        Collider* oc = otherRef.Get();
        if (!b || !oc || !hears(*b)) continue;
        if (trigger) {
            if (phase == Phase::Enter) Behaviour::Hooks::TriggerEnter(*b, *oc);
            if (phase == Phase::Stay) Behaviour::Hooks::TriggerStay(*b, *oc);
            if (phase == Phase::Exit) Behaviour::Hooks::TriggerExit(*b, *oc);
        } else {
            if (phase == Phase::Enter) Behaviour::Hooks::CollisionEnter(*b, collision);
            if (phase == Phase::Stay) Behaviour::Hooks::CollisionStay(*b, collision);
            if (phase == Phase::Exit) Behaviour::Hooks::CollisionExit(*b, collision);
        }
    }
}

void PhysicsEvents::Deliver(Frame& frame) {
    struct Pending {
        Phase phase;
        Key key;
        const PairData* data;
        /// Exits only: the pair has left `_current` by then.
        Pair ended;
    };
    RaiseWaitingExits();

    // This step's pairs in key order: those kept from the last step are in `_order` already, so only the
    // new ones need sorting.
    struct Entry {
        Key key;
        size_t index;   // into frame.pairs
        Pair* current;  // kept pairs: their entry, which stays put until a handler runs
        bool operator<(const Entry& o) const { return key < o.key; }
    };
    std::vector<Entry> kept, started;
    std::vector<Key> ended;
    std::vector<char> matched(frame.pairs.size(), 0);
    for (const Key& key : _order) {
        auto cur = _current.find(key);
        if (cur == _current.end()) continue;
        if (auto f = frame.index.find(key); f != frame.index.end()) {
            kept.push_back({key, f->second, &cur->second});
            matched[f->second] = 1;
        } else {
            ended.push_back(key);
        }
    }
    for (size_t i = 0; i < frame.pairs.size(); ++i)
        if (!matched[i])
            started.push_back(
                {{frame.pairs[i].a->GetInstanceID(), frame.pairs[i].b->GetInstanceID()}, i, nullptr});
    std::sort(started.begin(), started.end());
    std::vector<Entry> order;
    order.reserve(kept.size() + started.size());
    std::merge(kept.begin(), kept.end(), started.begin(), started.end(), std::back_inserter(order));

    // Most pairs have nobody listening on either side (a character's sensor on the floor): they are kept
    // up to date but raise nothing.
    std::vector<Ref<Behaviour>> uncached;
    auto heard = [&uncached](const Collider& c) { return !ListenersOf(c, uncached).empty(); };
    std::vector<Pending> pending;
    for (Entry& e : order) {
        const PairData& d = frame.pairs[e.index];
        Pair* p = e.current;
        bool added = false;
        if (!p) {
            p = &_current[e.key];
            added = true;
        } else if (p->trigger != d.trigger) {
            // The pair changed kind (isTrigger was switched): end the old one first.
            pending.push_back({Phase::Exit, e.key, nullptr, *p});
            added = true;
        }
        if (added) *p = Pair{Ref<Collider>(d.a), Ref<Collider>(d.b), d.trigger};
        if (heard(*d.a) || heard(*d.b))
            pending.push_back({added ? Phase::Enter : Phase::Stay, e.key, &d, {}});
    }
    for (const Key& key : ended) {
        auto it = _current.find(key);
        pending.push_back({Phase::Exit, key, nullptr, std::move(it->second)});
        _current.erase(it);
    }
    _order.clear();
    for (const Entry& e : order)
        _order.push_back(e.key);

    for (auto& e : pending) {
        if (e.phase == Phase::Exit) {
            RaiseBothSides(e.phase, e.ended, nullptr);
            continue;
        }
        // A handler earlier in the list may have ended this pair (disabling a collider ends its pairs).
        auto it = _current.find(e.key);
        if (it == _current.end() || it->second.trigger != e.data->trigger) continue;
        // A copy: a handler may end the pair, which erases the entry.
        Pair pair = it->second;
        RaiseBothSides(e.phase, pair, e.data);
    }
    // Colliders the handlers above deactivated end with this step too.
    RaiseWaitingExits();
}

void PhysicsEvents::RaiseWaitingExits() {
    // Ends: an exit handler can only end pairs still current, and no pair starts outside a step.
    while (!_waitingExits.empty()) {
        std::vector<Pair> waiting;
        waiting.swap(_waitingExits);
        for (auto& p : waiting)
            RaiseBothSides(Phase::Exit, p, nullptr);
    }
}

void PhysicsEvents::RaiseBothSides(Phase phase, const Pair& pair, const PairData* data) {
    Collider* a = pair.a.Get();
    Collider* b = pair.b.Get();
    if (!a || !b) return;
    Raise(phase, *a, *b, pair.trigger, data, true);
    if ((a = pair.a.Get()) && (b = pair.b.Get())) Raise(phase, *b, *a, pair.trigger, data, false);
}

void PhysicsEvents::RemoveCollider(Collider& c) {
    std::vector<Key> gone;
    for (auto& [key, p] : _current)
        if (p.a.Get() == &c || p.b.Get() == &c || !p.a || !p.b) gone.push_back(key);
    // In key order, as the step raises them.
    std::sort(gone.begin(), gone.end());
    for (const Key& key : gone) {
        auto it = _current.find(key);
        _waitingExits.push_back(std::move(it->second));
        _current.erase(it);
    }
}

void PhysicsEvents::RaiseWaitingExits(const Collider& c) {
    std::vector<Pair> now;
    std::erase_if(_waitingExits, [&](const Pair& p) {
        bool mine = p.a.Get() == &c || p.b.Get() == &c;
        if (mine) now.push_back(p);
        return mine;
    });
    for (auto& p : now)
        RaiseBothSides(Phase::Exit, p, nullptr);
}

}  // namespace eng
