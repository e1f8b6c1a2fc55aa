#pragma once

namespace eng {

class SceneObject;

/// A module's per-world service (physics, tweens, animators, UI, scenes). Created on first use; called in
/// the frame at fixed places.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    /// Lower runs first within a phase.
    virtual int Order() const { return 0; }
    /// At the start of the frame, after posted work and before the fixed steps.
    virtual void BeginFrame() {}
    /// After every FixedUpdate of one physics step.
    virtual void FixedStep() {}
    /// After Update, routines and delayed calls.
    virtual void PostUpdate() {}
    /// After every LateUpdate, before late starts, deferred destroys and rendering.
    virtual void LateUpdate() {}
    /// At the very end of the frame, after rendering, end-of-frame routines and deferred destroys.
    virtual void EndOfFrame() {}
    /// An object is about to be destroyed (its components still exist).
    virtual void OnObjectDestroying(SceneObject& /*object*/) {}
};

}  // namespace eng
