#pragma once

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {

class Collider;

/// Turns each step's touching collider pairs into enter, stay and exit calls on the behaviours of both
/// objects (and of their rigidbodies' objects). Pairs are ordered by instance id so delivery order is
/// the same run to run.
///
/// Who hears and when:
/// - Every behaviour on an active object hears its colliders' events, disabled ones too: a disabled
///   door still learns that someone left it. Objects being destroyed hear nothing more.
/// - A collider deactivated or disabled while touching ends its pairs at once (queries no longer see it),
///   but their exits wait for the end of the physics step, so no handler runs in the middle of a
///   deactivation pass: outside a step they come first in the next step's delivery (deactivating and
///   reactivating in between gives an exit and then an enter); from a handler, last in the same delivery.
/// - A collider being destroyed cannot wait for the step: its waiting exits are raised from its OnDestroy,
///   after the whole destroyed tree has been disabled and while both colliders still exist.
/// - Handlers may add, disable or destroy anything, the other collider included; a pair that a handler
///   ended is not raised again in the same delivery.
class PhysicsEvents {
public:
    struct Contact {
        Vector3 point{0.f};
        /// From b toward a.
        Vector3 normalOnB{0.f};
        float distance = 0.f;
    };
    struct PairData {
        Collider* a = nullptr;
        Collider* b = nullptr;
        bool trigger = false;
        Vector3 velocityA{0.f}, velocityB{0.f};
        std::vector<Contact> contacts;
    };
    using Key = std::pair<uint64_t, uint64_t>;
    struct KeyHash {
        size_t operator()(const Key& k) const {
            return static_cast<size_t>(k.first * 0x9E3779B97F4A7C15ull ^ (k.second + (k.first << 6)));
        }
    };
    /// The pairs touching after one step.
    struct Frame {
        /// In the order they were first touched; `index` finds one by key.
        std::vector<PairData> pairs;
        std::unordered_map<Key, size_t, KeyHash> index;
        /// The pair's entry, its colliders put in instance-id order (compare `a` to learn whether they
        /// swapped).
        PairData& Touch(Collider* a, Collider* b, bool trigger, Vector3 velA, Vector3 velB);
        /// Empties it for the next step, keeping its storage.
        void Clear();
    };

    /// Raises the exits that waited for this step, then compares with the last step and raises the events.
    void Deliver(Frame& frame);
    /// Ends every pair the collider is in; their exits are raised by the next Deliver.
    void RemoveCollider(Collider& c);
    /// Raises now the waiting exits of a collider that is about to be destroyed.
    void RaiseWaitingExits(const Collider& c);
    /// Raises every waiting exit; the step calls it before reading its pairs, so colliders its handlers
    /// disable or destroy are gone from them.
    void RaiseWaitingExits();

private:
    struct Pair {
        Ref<Collider> a, b;
        bool trigger = false;
    };
    enum class Phase { Enter, Stay, Exit };
    static void Raise(Phase phase, Collider& self, Collider& other, bool trigger, const PairData* data,
                      bool selfIsA);
    static void RaiseBothSides(Phase phase, const Pair& pair, const PairData* data);
    std::unordered_map<Key, Pair, KeyHash> _current;
    /// The last step's pairs in instance-id order (some may have ended since: check `_current`).
    std::vector<Key> _order;
    /// Pairs ended by a deactivation, disabling or destruction, in the order they ended.
    std::vector<Pair> _waitingExits;
};

}  // namespace eng
