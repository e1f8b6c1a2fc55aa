#pragma once

#include <cstdint>
#include <type_traits>

namespace eng {

/// How AddForce and AddTorque treat their argument.
enum class ForceMode : int { Force = 0, Impulse = 1, VelocityChange = 2, Acceleration = 5 };

/// Whether a query sees trigger colliders; UseGlobal defers to Physics::queriesHitTriggers.
enum class QueryTriggerInteraction : int { UseGlobal = 0, Ignore = 1, Collide = 2 };

/// Discrete steps, or swept tests that keep fast bodies from tunnelling through thin walls.
enum class CollisionDetectionMode : int {
    Discrete = 0,
    Continuous = 1,
    ContinuousDynamic = 2,
    ContinuousSpeculative = 3
};

/// Axes a rigidbody may not move along or rotate about (world axes).
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};

/// Where a CharacterController touched something during its last Move.
enum class CollisionFlags : int { None = 0, Sides = 1, Above = 2, Below = 4 };

template <class E>
concept PhysicsFlagEnum = std::is_same_v<E, RigidbodyConstraints> || std::is_same_v<E, CollisionFlags>;

template <PhysicsFlagEnum E>
constexpr E operator|(E a, E b) {
    return static_cast<E>(static_cast<int>(a) | static_cast<int>(b));
}
template <PhysicsFlagEnum E>
constexpr E operator&(E a, E b) {
    return static_cast<E>(static_cast<int>(a) & static_cast<int>(b));
}
template <PhysicsFlagEnum E>
constexpr E& operator|=(E& a, E b) {
    return a = a | b;
}
/// True when any bit of `bits` is set in `value`.
template <PhysicsFlagEnum E>
constexpr bool HasAny(E value, E bits) {
    return (static_cast<int>(value) & static_cast<int>(bits)) != 0;
}

}  // namespace eng
