#include "engine/backend/headless/HeadlessBackend.h"

#include "engine/backend/SimulatedInput.h"
#include "engine/sdk/SdkWorker.h"

namespace eng {

bool HeadlessBackend::Init(const BackendOptions& options) {
    _frame = 1.f / static_cast<float>(options.fps > 0 ? options.fps : 60);
    _now = 0.0;
    // Simulated SDK latencies count game frames, so a headless run is as fast and as repeatable as its clock.
    sdk::SdkWorker::UseSteppedClock(true);
    return true;
}

bool HeadlessBackend::PumpEvents(World& world) {
    SimulatedInput::FeedFrame(world, _frame);
    sdk::SdkWorker::AdvanceSteppedClock(_frame);
    return true;
}

}  // namespace eng
