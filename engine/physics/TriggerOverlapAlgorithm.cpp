#include "engine/physics/TriggerOverlapAlgorithm.h"

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btConvexShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <initializer_list>
#include <new>

namespace eng {

namespace {

bool Is(int type, const btCollisionShape& a, const btCollisionShape& b) {
    return a.getShapeType() == type && b.getShapeType() == type;
}

bool IsEither(int type, const btCollisionShape& a, const btCollisionShape& b) {
    return a.getShapeType() == type || b.getShapeType() == type;
}

// A sphere or capsule is a point or a segment (its core) grown by its radius, and a box a smaller box grown
// by its margin. Most pairs are told apart or together from a few points of the core, without a search.
enum class Quick { Apart, Overlap, Unknown };

struct RoundCore {
    btVector3 ends[2];  // the same point twice for a sphere
    btScalar radius;
};

bool RoundCoreOf(const btCollisionShape& shape, const btTransform& pose, RoundCore& out) {
    btScalar halfHeight = 0;
    int up = 1;
    if (shape.getShapeType() == CAPSULE_SHAPE_PROXYTYPE) {
        const auto& capsule = static_cast<const btCapsuleShape&>(shape);
        halfHeight = capsule.getHalfHeight();
        up = capsule.getUpAxis();
    } else if (shape.getShapeType() != SPHERE_SHAPE_PROXYTYPE) {
        return false;
    }
    btVector3 along(0, 0, 0);
    along[up] = halfHeight;
    out.ends[0] = pose(along);
    out.ends[1] = pose(-along);
    out.radius = static_cast<const btConvexShape&>(shape).getMarginNonVirtual();
    return true;
}

// How far a point (in the box's frame) lies from the box of half extents `half` about the origin.
btScalar DistanceToBox(const btVector3& p, const btVector3& half) {
    btVector3 out(btMax(btFabs(p.x()) - half.x(), btScalar(0)), btMax(btFabs(p.y()) - half.y(), btScalar(0)),
                  btMax(btFabs(p.z()) - half.z(), btScalar(0)));
    return out.length();
}

Quick RoundAgainstBox(const RoundCore& round, const btBoxShape& box, const btTransform& boxPose,
                      btScalar& depth) {
    const btVector3& half = box.getHalfExtentsWithoutMargin();
    btScalar reach = round.radius + box.getMarginNonVirtual();
    btVector3 a = boxPose.invXform(round.ends[0]), b = boxPose.invXform(round.ends[1]);
    // Any point of the core within reach of the box's core: the two shapes meet.
    for (const btVector3& p : {a, b, (a + b) * btScalar(0.5)}) {
        btScalar d = DistanceToBox(p, half) - reach;
        if (d <= 0) {
            depth = d;
            return Quick::Overlap;
        }
    }
    // The whole core within a ball about its middle: that ball out of reach, the shapes are apart.
    btScalar halfLength = (a - b).length() * btScalar(0.5);
    if (DistanceToBox((a + b) * btScalar(0.5), half) > reach + halfLength) return Quick::Apart;
    return Quick::Unknown;
}

Quick QuickOverlap(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b, btScalar& depth) {
    const btCollisionShape* boxShape = a->getCollisionShape();
    const btCollisionObjectWrapper* round = b;
    const btCollisionObjectWrapper* boxSide = a;
    if (boxShape->getShapeType() != BOX_SHAPE_PROXYTYPE) {
        boxShape = b->getCollisionShape();
        round = a;
        boxSide = b;
        if (boxShape->getShapeType() != BOX_SHAPE_PROXYTYPE) return Quick::Unknown;
    }
    RoundCore core;
    if (!RoundCoreOf(*round->getCollisionShape(), round->getWorldTransform(), core)) return Quick::Unknown;
    return RoundAgainstBox(core, static_cast<const btBoxShape&>(*boxShape), boxSide->getWorldTransform(),
                           depth);
}

}  // namespace

bool TriggerOverlapAlgorithm::Handles(const btCollisionShape& a, const btCollisionShape& b) {
    if (!a.isConvex() || !b.isConvex()) return false;
    if (IsEither(TRIANGLE_SHAPE_PROXYTYPE, a, b)) return false;
    if (Is(BOX_SHAPE_PROXYTYPE, a, b) || Is(SPHERE_SHAPE_PROXYTYPE, a, b) ||
        Is(CAPSULE_SHAPE_PROXYTYPE, a, b))
        return false;
    bool capsuleAndSphere = IsEither(CAPSULE_SHAPE_PROXYTYPE, a, b) && IsEither(SPHERE_SHAPE_PROXYTYPE, a, b);
    return !capsuleAndSphere;
}

btCollisionAlgorithm* TriggerOverlapAlgorithm::Create(btDispatcher& dispatcher, btPersistentManifold* shared,
                                                      const btCollisionObjectWrapper* a,
                                                      const btCollisionObjectWrapper* b) {
    btCollisionAlgorithmConstructionInfo ci(&dispatcher, -1);
    ci.m_manifold = shared;
    void* memory = dispatcher.allocateCollisionAlgorithm(sizeof(TriggerOverlapAlgorithm));
    return new (memory) TriggerOverlapAlgorithm(ci, a, b);
}

TriggerOverlapAlgorithm::TriggerOverlapAlgorithm(const btCollisionAlgorithmConstructionInfo& ci,
                                                 const btCollisionObjectWrapper*,
                                                 const btCollisionObjectWrapper*)
    : btCollisionAlgorithm(ci), _manifold(ci.m_manifold) {}

TriggerOverlapAlgorithm::~TriggerOverlapAlgorithm() {
    if (_ownsManifold && _manifold) m_dispatcher->releaseManifold(_manifold);
}

void TriggerOverlapAlgorithm::getAllContactManifolds(btManifoldArray& out) {
    if (_manifold && _ownsManifold) out.push_back(_manifold);
}

void TriggerOverlapAlgorithm::processCollision(const btCollisionObjectWrapper* a,
                                               const btCollisionObjectWrapper* b, const btDispatcherInfo&,
                                               btManifoldResult* result) {
    if (!_manifold) {
        _manifold = m_dispatcher->getNewManifold(a->getCollisionObject(), b->getCollisionObject());
        _ownsManifold = true;
    }
    result->setPersistentManifold(_manifold);
    // Only this step's answer counts: a point kept from an earlier one could outlast the overlap.
    if (_ownsManifold) _manifold->clearManifold();

    auto* shapeA = static_cast<const btConvexShape*>(a->getCollisionShape());
    auto* shapeB = static_cast<const btConvexShape*>(b->getCollisionShape());
    const btTransform& poseA = a->getWorldTransform();
    const btTransform& poseB = b->getWorldTransform();
    // Bullet's convex shapes are a core grown by a margin: the cores are apart by the distance found.
    btScalar margins = shapeA->getMarginNonVirtual() + shapeB->getMarginNonVirtual();
    btVector3 apart = poseA.getOrigin() - poseB.getOrigin();
    btGjkEpaSolver2::sResults found;
    btVector3 normalOnB(0, 1, 0);
    btVector3 pointOnB = poseB.getOrigin();
    btScalar depth = -margins;
    if (Quick quick = QuickOverlap(a, b, depth); quick != Quick::Unknown) {
        if (quick == Quick::Overlap) result->addContactPoint(normalOnB, pointOnB, depth);
        return;
    }
    if (btGjkEpaSolver2::Distance(shapeA, poseA, shapeB, poseB, -apart, found)) {
        depth = found.distance - margins;
        if (depth > btScalar(0)) return;
        btVector3 between = found.witnesses[0] - found.witnesses[1];
        if (between.length2() > SIMD_EPSILON) normalOnB = between.normalized();
        pointOnB = found.witnesses[1] + normalOnB * shapeB->getMarginNonVirtual();
    } else {
        // The cores overlap (how deep does not matter here), or the search gave up on shapes that at
        // most touch.
        if (found.status != btGjkEpaSolver2::sResults::Penetrating) depth = btScalar(0);
        if (apart.length2() > SIMD_EPSILON) normalOnB = apart.normalized();
    }
    result->addContactPoint(normalOnB, pointOnB, depth);
}

}  // namespace eng
