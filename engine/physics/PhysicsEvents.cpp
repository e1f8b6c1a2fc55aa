#include "engine/physics/PhysicsEvents.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

namespace {

// The objects whose behaviours hear about a collider's contacts: its own, and its rigidbody's.
std::vector<SceneObject*> Listeners(Collider& c) {
    std::vector<SceneObject*> out{&c.gameObject()};
    if (Rigidbody* rb = c.attachedRigidbody(); rb && &rb->gameObject() != &c.gameObject())
        out.push_back(&rb->gameObject());
    return out;
}

}  // namespace

PhysicsEvents::PairData& PhysicsEvents::Frame::Touch(Collider* a, Collider* b, bool trigger, Vector3 velA,
                                                     Vector3 velB) {
    if (a->GetInstanceID() > b->GetInstanceID()) {
        std::swap(a, b);
        std::swap(velA, velB);
    }
    Key key{a->GetInstanceID(), b->GetInstanceID()};
    auto [it, added] = pairs.try_emplace(key);
    if (added) it->second = PairData{a, b, trigger, velA, velB, {}};
    return it->second;
}

void PhysicsEvents::Raise(Phase phase, Collider& self, Collider& other, bool trigger, const PairData* data,
                          bool selfIsA) {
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
    // Disabled behaviours hear too; inactive and dying objects do not.
    auto hears = [](const Behaviour& b) {
        return b.gameObject().activeInHierarchy() && !b.IsDestroying() && !b.gameObject().IsDestroying();
    };
    for (SceneObject* o : Listeners(self)) {
        // A snapshot: handlers may add, remove or disable components.
        std::vector<Ref<Behaviour>> targets;
        for (auto& c : o->components())
            if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && hears(*b)) targets.emplace_back(b);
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
}

void PhysicsEvents::Deliver(Frame& frame) {
    struct Pending {
        Phase phase;
        Key key;
        Pair pair;
        const PairData* data;
    };
    RaiseWaitingExits();
    std::vector<Pending> pending;
    std::map<Key, Pair> next;
    for (auto& [key, d] : frame.pairs) {
        Pair p{Ref<Collider>(d.a), Ref<Collider>(d.b), d.trigger};
        auto old = _current.find(key);
        if (old != _current.end() && old->second.trigger != d.trigger) {
            // The pair changed kind (isTrigger was switched): end the old one first.
            pending.push_back({Phase::Exit, key, old->second, nullptr});
            old = _current.end();
        }
        pending.push_back({old == _current.end() ? Phase::Enter : Phase::Stay, key, p, &d});
        next.emplace(key, p);
    }
    for (auto& [key, p] : _current)
        if (!frame.pairs.count(key)) pending.push_back({Phase::Exit, key, p, nullptr});
    _current = std::move(next);

    for (auto& e : pending) {
        // A handler earlier in the list may have ended this pair (disabling a collider ends its pairs).
        if (e.phase != Phase::Exit) {
            auto it = _current.find(e.key);
            if (it == _current.end() || it->second.trigger != e.pair.trigger) continue;
        }
        RaiseBothSides(e.phase, e.pair, e.data);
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
    for (auto it = _current.begin(); it != _current.end();) {
        if (it->second.a.Get() == &c || it->second.b.Get() == &c || !it->second.a || !it->second.b) {
            _waitingExits.push_back(it->second);
            it = _current.erase(it);
        } else {
            ++it;
        }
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
