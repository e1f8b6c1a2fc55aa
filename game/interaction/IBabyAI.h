#pragma once

namespace game {

/// The baby's behaviour on the floor, as the carried baby sees it: the behaviour lives in a library
/// above this one, so the baby finds it on its own object through this.
class IBabyAI {
public:
    virtual ~IBabyAI() = default;
    /// The baby is put down.
    virtual void EnableAI() = 0;
    /// The baby is picked up.
    virtual void DisableAI() = 0;
};

}  // namespace game
