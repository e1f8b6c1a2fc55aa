#include "engine/physics/TriggerOverlapAlgorithm.h"

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btConvexShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <new>

namespace eng {

namespace {

bool Is(int type, const btCollisionShape& a, const btCollisionShape& b) {
    return a.getShapeType() == type && b.getShapeType() == type;
}

bool IsEither(int type, const btCollisionShape& a, const btCollisionShape& b) {
    return a.getShapeType() == type || b.getShapeType() == type;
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
