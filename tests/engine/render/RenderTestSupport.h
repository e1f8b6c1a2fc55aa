/*
 * Gives render tests a fixture that resets the global render state around each test, and a vector
 * comparison with an absolute tolerance per axis.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/render/QualitySettings.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Screen.h"
#include "tests/support/TestWorld.h"

namespace eng::test {

// A fresh world with the headless screen and settings back at their defaults.
class RenderTest : public ::testing::Test {
protected:
    // tw is built before this body runs, so its data folder is available here.
    RenderTest() {
        RegisterRenderTypes();
        Screen::Reset();
        QualitySettings::Reset();
        RenderTexture::SetActive(nullptr);
        RenderTexture::SetPixelSource(nullptr);
        RenderAssets::SetSpritesFolder(tw.dataDir() / "sprites");
    }
    // Runs before tw is destroyed, so the caches are emptied while the world still exists.
    ~RenderTest() override {
        RenderTexture::SetPixelSource(nullptr);
        RenderAssets::ClearCaches();
        Screen::Reset();
    }

    SceneObject* Make(const std::string& name) { return tw.world().CreateObject(name); }

    TestWorld tw;
};

inline void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace eng::test
