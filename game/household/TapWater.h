#pragma once

namespace eng {
class ParticleSystem;
}

namespace game {

/// The running water of the sink and the garden tap.
struct TapWater {
    /// The empty-hand action: the water runs for as long as its particle system lasts.
    static void TurnOn(eng::ParticleSystem* water);
    /// On (with its sound) or off and cleared.
    static void Toggle(eng::ParticleSystem* water);
};

}  // namespace game
