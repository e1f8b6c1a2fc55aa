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
    for (SceneObject* o : Listeners(self)) {
        // A snapshot: handlers may add, remove or disable components.
        std::vector<Ref<Behaviour>> targets;
        for (auto& c : o->components())
            if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->isActiveAndEnabled())
                targets.emplace_back(b);
        for (auto& t : targets) {
            Behaviour* b = t.Get();
            Collider* oc = otherRef.Get();
            if (!b || !oc || !b->isActiveAndEnabled()) continue;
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
        // A handler earlier in the list may have ended this pair (disabling a collider raises its exits).
        if (e.phase != Phase::Exit) {
            auto it = _current.find(e.key);
            if (it == _current.end() || it->second.trigger != e.pair.trigger) continue;
        }
        Collider* a = e.pair.a.Get();
        Collider* b = e.pair.b.Get();
        if (!a || !b) continue;
        Raise(e.phase, *a, *b, e.pair.trigger, e.data, true);
        if ((a = e.pair.a.Get()) && (b = e.pair.b.Get()))
            Raise(e.phase, *b, *a, e.pair.trigger, e.data, false);
    }
}

void PhysicsEvents::RemoveCollider(Collider& c) {
    std::vector<Pair> ended;
    for (auto it = _current.begin(); it != _current.end();) {
        if (it->second.a.Get() == &c || it->second.b.Get() == &c || !it->second.a || !it->second.b) {
            ended.push_back(it->second);
            it = _current.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& p : ended) {
        Collider* a = p.a.Get();
        Collider* b = p.b.Get();
        if (!a || !b) continue;
        Raise(Phase::Exit, *a, *b, p.trigger, nullptr, true);
        if ((a = p.a.Get()) && (b = p.b.Get())) Raise(Phase::Exit, *b, *a, p.trigger, nullptr, false);
    }
}

}  // namespace eng
