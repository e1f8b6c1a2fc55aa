#pragma once

#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>

class btCollisionShape;
class btCollisionObjectWrapper;
class btPersistentManifold;

namespace eng {

/// The narrow phase of a trigger against a convex shape. A trigger only needs to know whether the two
/// overlap, so a distance query answers it; the general algorithm would also work out how deep they
/// overlap, every step the pair moves. Leaves one point in the pair's manifold while they overlap (its
/// distance at most 0), none while they are apart.
class TriggerOverlapAlgorithm : public btCollisionAlgorithm {
public:
    /// Pairs of convex shapes whose general narrow phase measures penetration depth; pairs with a
    /// cheaper dedicated test (box and box, sphere and sphere, capsules and spheres) keep theirs.
    static bool Handles(const btCollisionShape& a, const btCollisionShape& b);
    /// Made in the dispatcher's algorithm storage, as Bullet frees it.
    static btCollisionAlgorithm* Create(btDispatcher& dispatcher, btPersistentManifold* shared,
                                        const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b);

    TriggerOverlapAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* a,
                            const btCollisionObjectWrapper* b);
    ~TriggerOverlapAlgorithm() override;

    void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                          const btDispatcherInfo& info, btManifoldResult* result) override;
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return btScalar(1);
    }
    void getAllContactManifolds(btManifoldArray& out) override;

private:
    btPersistentManifold* _manifold;
    bool _ownsManifold = false;
};

}  // namespace eng
