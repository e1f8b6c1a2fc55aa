// A scenario script parsed and run for a bounded number of frames.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/backend/ScenarioScript.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::Log::SetStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::ScenarioScript script;
    std::string error;
    // Bytes that do not parse as a script end the run here, so only accepted scripts reach the
    // world below.
    if (!script.LoadText(std::string(reinterpret_cast<const char*>(data), size), "fuzz.txt", error)) return 0;
    eng::World world;
    // The cap of 200 frames at 1/60 s, about 3.3 s of script time, ends a script that would keep
    // returning Running.
    for (int frame = 0; frame < 200 && script.Step(world, 1.f / 60.f) == eng::ScenarioScript::Status::Running;
         ++frame) {
    }
    return 0;
}
