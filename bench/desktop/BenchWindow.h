// The hidden window every desktop benchmark measures through.
#pragma once

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/backend/Backend.h"

namespace bench {

/// Opens a hidden window of the given size, unpaced; null (with the benchmark marked skipped) when
/// this machine has no display or the window does not open.
std::unique_ptr<eng::Backend> OpenHiddenWindow(benchmark::State& state, int width, int height);

}  // namespace bench
