/*
 * A gtest fixture that opens a hidden desktop window, steps a world through frames by hand and
 * reads back single pixels, so tests can check what was drawn. SetUp creates the backend, Draw
 * runs whole frames on it, Pixel reads the result, and TearDown shuts the backend down before
 * clearing the global render target and screen state. A derived SetUp must call this one first and
 * return if the test was skipped.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/backend/desktop/DesktopBackend.h"
#include "engine/core/World.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture2D.h"
#include "tests/support/TestWorld.h"

namespace eng::test {

/// A hidden 160 x 120 window drawing a fresh world; skips (never passes) without a display.
class DesktopFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 120;

    void SetUp() override {
        std::string why;
        if (!DesktopDisplayAvailable(&why))
            GTEST_SKIP() << "OpenGL tests need a display (" << why << "); run them under xvfb-run";
        // A silent device keeps tests off the machine's speakers and still runs the mixer.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        DesktopOptions o;
        o.hidden = true;
        backend = CreateDesktopBackend(o);
        BackendOptions b;
        b.windowWidth = kWidth;
        b.windowHeight = kHeight;
        b.fps = 1000;
        ASSERT_TRUE(backend->Init(b));
        ASSERT_EQ(Screen::width(), kWidth);
    }
    void TearDown() override {
        // The backend is still null after a skip in SetUp, and gtest runs TearDown all the same.
        if (backend) backend->Shutdown();
        RenderTexture::SetActive(nullptr);
        Screen::Reset();
    }

    World& world() { return tw.world(); }

    void Draw(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            backend->PumpEvents(world());
            // World time moves by a fixed 1/60 s a frame, whatever the real clock says, so results
            // don't depend on the machine's speed.
            _now += 1.0 / 60.0;
            world().Frame(1.f / 60.f, _now, [&] { backend->Render(world()); });
            backend->EndFrame();
        }
    }

    /// The screen's pixel (origin bottom-left), read back as game code would.
    static Color Pixel(int x, int y, RenderTexture* from = nullptr) {
        Texture2D t(1, 1);
        RenderTexture::SetActive(from);
        t.ReadPixels({static_cast<float>(x), static_cast<float>(y), 1.f, 1.f}, 0, 0);
        // The active target is global; left set, it would still be in force for the next Draw.
        RenderTexture::SetActive(nullptr);
        return t.GetPixel(0, 0);
    }
    // Alpha is not compared, so an expected colour only has to match in red, green and blue.
    static bool Near(Color a, Color b, float tolerance = 0.1f) {
        return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance &&
               std::fabs(a.b - b.b) <= tolerance;
    }

    TestWorld tw;
    std::unique_ptr<Backend> backend;

private:
    double _now = 0.0;
};

}  // namespace eng::test

namespace eng {
inline std::ostream& operator<<(std::ostream& os, const Color& c) {
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
}  // namespace eng
