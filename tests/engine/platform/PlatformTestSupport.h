#pragma once

#include <functional>

#include "engine/platform/DataFolder.h"
#include "engine/platform/Preferences.h"
#include "tests/support/TestWorld.h"

namespace eng::test {

/// A fresh world whose data folder (TestWorld points the platform at it) the platform services write to.
class PlatformTest : public ::testing::Test {
protected:
    void TearDown() override { Preferences::Close(); }

    /// Steps frames until `done` (real worker threads are involved), for at most `seconds` of wall time.
    bool PumpUntil(const std::function<bool()>& done, double seconds = 5.0) {
        return tw.StepUntil(done, seconds);
    }

    TestWorld tw;
};

}  // namespace eng::test
