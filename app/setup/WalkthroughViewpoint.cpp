#include "app/setup/WalkthroughViewpoint.h"

#include <cmath>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace app {

namespace {

constexpr float kNearStand = 1.1f;
constexpr float kFarStand = 1.8f;
constexpr int kSides = 8;
/// How far below a target its floor may lie.
constexpr float kFloorBelowTarget = 2.f;

bool SameObjectTree(const eng::Transform& a, const eng::Transform& b) {
    for (const eng::Transform* t = &a; t; t = t->parent())
        if (t == &b) return true;
    for (const eng::Transform* t = &b; t; t = t->parent())
        if (t == &a) return true;
    return false;
}

// Where the view may rest on `target`: its origin first, then the middle of each of its colliders the
// view ray can hit (a hoop's ring sits high above the foot of its pole).
std::vector<eng::Vector3> AimPoints(const eng::Transform& target, uint32_t mask) {
    std::vector<eng::Vector3> points{target.position()};
    for (eng::Collider* c : target.gameObject().GetComponentsInChildren<eng::Collider>())
        if (c->enabled() && (mask & (1u << c->gameObject().layer()))) points.push_back(c->bounds().center);
    return points;
}

}  // namespace

Viewpoint FindViewpoint(const eng::Transform& target, const eng::Vector3& feet, float eye, float reach,
                        uint32_t mask, int firstTry) {
    const std::vector<eng::Vector3> aims = AimPoints(target, mask);
    eng::Vector3 away = feet - aims.front();
    away.y = 0.f;
    const float base = glm::length(away) > 1e-3f ? std::atan2(away.x, away.z) : 0.f;

    // Sides in turn, starting from where the player comes from.
    auto standAt = [&](int k, const eng::Vector3& centre) {
        const float angle = base + glm::radians(360.f / kSides) * static_cast<float>(k % kSides);
        const float dist = (k / kSides) % 2 == 0 ? kNearStand : kFarStand;
        eng::Vector3 p = centre + eng::Vector3{std::sin(angle), 0.f, std::cos(angle)} * dist;
        p.y = feet.y;
        eng::NavMeshHit floor;
        if (eng::NavMesh::SamplePosition(p, floor, 0.5f, eng::NavMesh::AllAreas)) return floor.position;
        // A room raised above the one the player is in (the baby room): its floor is found under the
        // target, not at the player's height.
        const eng::Vector3 under{p.x, centre.y, p.z};
        if (eng::NavMesh::SamplePosition(under, floor, kFloorBelowTarget, eng::NavMesh::AllAreas))
            return floor.position;
        return p;
    };
    // The hands use what the ray hits itself: a view that meets the object's own collider beats one
    // that meets a part of it (a hoop's pole).
    for (const bool ownCollider : {true, false})
        for (const eng::Vector3& point : aims)
            for (int i = 0; i < 2 * kSides; ++i) {
                const eng::Vector3 p = standAt(firstTry + i, point);
                const eng::Vector3 from = p + eng::Vector3{0.f, eye, 0.f};
                eng::RaycastHit hit;
                if (!eng::Physics::Raycast(from, point - from, hit, reach, mask) || !hit.collider) continue;
                const eng::Transform& met = hit.collider->transform();
                if (ownCollider ? &met != &target : !SameObjectTree(met, target)) continue;
                return {p, point, firstTry + i + 1};
            }
    return {standAt(firstTry, aims.front()), aims.front(), firstTry + 1};
}

}  // namespace app
