#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {

class Collider;

/// Turns each step's touching collider pairs into enter, stay and exit calls on the behaviours of both
/// objects (and of their rigidbodies' objects). Pairs are ordered by instance id so delivery order is
/// the same run to run.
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
    /// The pairs touching after one step.
    struct Frame {
        std::map<Key, PairData> pairs;
        /// The pair's entry, its colliders put in instance-id order (compare `a` to learn whether they
        /// swapped).
        PairData& Touch(Collider* a, Collider* b, bool trigger, Vector3 velA, Vector3 velB);
    };

    /// Compares with the last step and raises the events.
    void Deliver(Frame& frame);
    /// Ends every pair the collider is in at once, raising exit on both sides.
    void RemoveCollider(Collider& c);

private:
    struct Pair {
        Ref<Collider> a, b;
        bool trigger = false;
    };
    enum class Phase { Enter, Stay, Exit };
    static void Raise(Phase phase, Collider& self, Collider& other, bool trigger, const PairData* data,
                      bool selfIsA);
    std::map<Key, Pair> _current;
};

}  // namespace eng
