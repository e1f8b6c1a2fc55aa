#pragma once

#include "engine/core/World.h"
#include "engine/ui/PointerSimulator.h"

namespace eng {

/// The scripted player of a world: scenario commands and tests queue touches, keys and stick moves here,
/// and the front end feeds one frame of them into the input state each frame.
class SimulatedInput : public WorldSystem {
public:
    SimulatedInput() : _sim(World::Current()) {}
    PointerSimulator& simulator() { return _sim; }
    /// Call between InputState::BeginFrame and Commit.
    static void Feed(World& world, float deltaSeconds);
    /// A whole input frame for front ends that feed nothing else (headless runs, tests).
    static void FeedFrame(World& world, float deltaSeconds);
    /// Registers press, down, up, tap, drag, hold, key, axis, touch-look, expect-text, expect-active.
    static void RegisterScenarioCommands();

private:
    PointerSimulator _sim;
};

}  // namespace eng
