#pragma once

#include "engine/backend/Backend.h"

namespace eng {

/// Runs frames of a fixed length with no window, sound or wall clock, so every run repeats exactly.
class HeadlessBackend : public Backend {
public:
    bool Init(const BackendOptions& options) override;
    bool PumpEvents(World& world) override;
    float FrameSeconds() override { return _frame; }
    double Now() override { return _now; }
    void EndFrame() override { _now += _frame; }
    bool IsHeadless() const override { return true; }

private:
    float _frame = 1.f / 60.f;
    double _now = 0.0;
};

}  // namespace eng
