/*
 * Checks volume and stereo pan for a listener at the origin who faces +z with +x to the right.
 * Volume falls as one over the distance beyond 1, and pan runs from 0 on the left to 1 on the
 * right.
 */
#include <gtest/gtest.h>

#include "engine/backend/desktop/SpatialAudio.h"

namespace eng::desktop {
namespace {

TEST(SpatialAudio, AttenuatesWithDistanceAndPansTowardTheSourceAsFarAsTheBlendAsks) {
    const Quaternion facing{1.f, 0.f, 0.f, 0.f};
    // The blend mixes flat and spatial sound: at x 10 with 0.5, volume is halfway from 1 to 0.1,
    // or 0.55, and pan halfway from 0.5 to 1, or 0.75.
    struct Case {
        const char* name;
        Vector3 source;
        float blend;
        float attenuation, pan;
    } cases[] = {
        {"flat source ignores distance", {100, 0, 0}, 0.f, 1.f, 0.5f},
        {"inside the reference distance is full volume", {0, 0, 0.5f}, 1.f, 1.f, 0.5f},
        {"ten metres ahead is a tenth", {0, 0, 10}, 1.f, 0.1f, 0.5f},
        {"to the right pans right", {4, 0, 0}, 1.f, 0.25f, 1.f},
        {"to the left pans left", {-2, 0, 0}, 1.f, 0.5f, 0.f},
        {"half blend is halfway", {10, 0, 0}, 0.5f, 0.55f, 0.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpatialMix m = Spatialize(c.source, c.blend, Vector3{0.f}, facing);
        EXPECT_NEAR(m.attenuation, c.attenuation, 1e-4f);
        EXPECT_NEAR(m.pan, c.pan, 1e-4f);
    }
}

}  // namespace
}  // namespace eng::desktop
