#pragma once

namespace game {

/// A state of the small code-driven machine the baby and the pet run on.
class IState {
public:
    virtual ~IState() = default;
    virtual void Enter() = 0;
    virtual void Update() = 0;
    virtual void Exit() = 0;
    virtual bool CanTransitionTo(IState* newState) = 0;
    /// The short class name, for log lines.
    virtual const char* TypeName() const = 0;
};

}  // namespace game
