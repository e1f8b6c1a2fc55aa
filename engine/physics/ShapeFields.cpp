#include "engine/physics/ShapeFields.h"

#include <cassert>
#include <typeinfo>

#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"

namespace eng {

namespace {

// From `first` to the end of `last`: members of `c` declared in that order, with nothing else between.
template <class C, class First, class Last>
std::span<const std::byte> Between(const C& c, const First& first, const Last& last) {
    auto* object = reinterpret_cast<const std::byte*>(&c);
    auto* begin = reinterpret_cast<const std::byte*>(&first);
    auto* end = reinterpret_cast<const std::byte*>(&last) + sizeof(Last);
    assert(begin > object && begin < end && end <= object + sizeof(C));
    (void)object;
    return {begin, end};
}

}  // namespace

std::span<const std::byte> ShapeFieldsOf(const Collider& c) {
    // The exact kinds only: a subclass may make its shape of other fields.
    const std::type_info& type = typeid(c);
    if (type == typeid(BoxCollider)) {
        auto& b = static_cast<const BoxCollider&>(c);
        return Between(b, b.center, b.size);
    }
    if (type == typeid(SphereCollider)) {
        auto& s = static_cast<const SphereCollider&>(c);
        return Between(s, s.center, s.radius);
    }
    if (type == typeid(CapsuleCollider)) {
        auto& k = static_cast<const CapsuleCollider&>(c);
        return Between(k, k.center, k.direction);
    }
    if (type == typeid(CylinderCollider)) {
        auto& y = static_cast<const CylinderCollider&>(c);
        return Between(y, y.center, y.direction);
    }
    if (type == typeid(MeshCollider)) {
        auto& m = static_cast<const MeshCollider&>(c);
        return Between(m, m.sharedMesh, m.convex);
    }
    if (type == typeid(CharacterController)) {
        auto& cc = static_cast<const CharacterController&>(c);
        return Between(cc, cc.radius, cc.center);
    }
    return {};
}

}  // namespace eng
