#include "engine/backend/headless/HeadlessBackend.h"

#include "engine/backend/SimulatedInput.h"

namespace eng {

bool HeadlessBackend::Init(const BackendOptions& options) {
    _frame = 1.f / static_cast<float>(options.fps > 0 ? options.fps : 60);
    _now = 0.0;
    return true;
}

bool HeadlessBackend::PumpEvents(World& world) {
    SimulatedInput::FeedFrame(world, _frame);
    return true;
}

}  // namespace eng
