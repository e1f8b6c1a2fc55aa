/*
 * Checks that IsStartZone accepts a trigger collider whose layer is outside the ray mask, and
 * rejects a trigger on a masked layer, a solid collider and an object with no collider.
 */
#include <gtest/gtest.h>

#include "app/setup/AppSetup.h"
#include "app/setup/Walkthrough.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "tests/support/TestWorld.h"

namespace app {
namespace {

TEST(WalkthroughTargets, OnlyATriggerTheInteractionRayMissesIsWalkedInto) {
    RegisterAllTypes();
    eng::test::TestWorld tw;
    constexpr int kRayLayer = 8;
    // The mask has one bit for each layer: layer 8 gives 1 << 8 = 256, so an object on layer 0 is
    // outside it.
    constexpr uint32_t kRayMask = 1u << kRayLayer;
    const struct {
        const char* what;
        bool hasCollider;
        bool trigger;
        int layer;
        bool walkedInto;
    } cases[] = {
        {"a duty's start volume", true, true, 0, true},
        {"a trigger the ray hits", true, true, kRayLayer, false},
        {"a solid prop", true, false, 0, false},
        {"no collider at all", false, false, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        eng::SceneObject* o = tw.world().CreateObject(c.what);
        o->SetLayer(c.layer);
        if (c.hasCollider) o->AddComponent<eng::BoxCollider>()->isTrigger = c.trigger;
        EXPECT_EQ(IsStartZone(o->transform(), kRayMask), c.walkedInto);
    }
}

}  // namespace
}  // namespace app
