#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Touch.h"

namespace eng {
class Behaviour;
}

namespace game {

/// The finger look that duty panels drive while the player's own look is off: any finger on the screen
/// turns the view. Each panel holds one, configured for what it turns and what gates it.
class TouchLookAround {
public:
    /// What stops the look.
    enum class Gate : int {
        /// Nothing: fingers are read and the view turns every frame.
        None = 0,
        /// A closed gate stops reading fingers; gathered movement still eases out.
        ReadingOnly = 1,
        /// A closed gate stops reading and turning.
        ReadingAndTurning = 2,
    };

    struct Config {
        /// Turned by yaw (the player root); null when `pitchTarget` takes both angles.
        eng::Ref<eng::Transform> yawTarget;
        /// Turned by pitch (the player camera), or by pitch and yaw together when there is no yaw target.
        eng::Ref<eng::Transform> pitchTarget;
        Gate gate = Gate::None;
        bool limitsYaw = false;
        eng::Vector2 yawLimit{-110.f, 20.f};
        /// Pitch stays within plus or minus this many degrees.
        float pitchLimit = 75.f;
        /// A finger that begins over a control of a panel (a button) is never tracked.
        bool skipsFingersOverControls = false;
        /// The how-to hint, hidden 1 s (unscaled) after the first touch.
        eng::Ref<eng::SceneObject> tutorial;
        /// Shown with the hint's hiding, where the panel has one.
        eng::Ref<eng::SceneObject> guideline;
    };

    static constexpr size_t kMaxFingers = 4;
    static constexpr float kPitchLimit = 75.f;
    static constexpr float kHintSeconds = 1.f;

    /// Ids of the tracked fingers, as decimal text, oldest first.
    std::vector<std::string> m_AvailableTouchesId;
    /// Finger movement in pixels gathered since it was last used.
    eng::Vector2 delta{0.f};
    eng::Vector2 mainSensitivity{4.75f, 4.75f};
    float m_HorizontalRot = 0.f;
    float m_VerticalRot = 0.f;
    bool tutorialActive = true;
    /// The gate; open unless the config has one and the owner closed it.
    bool isMovementEnabled = true;

    void Configure(Config config) { _config = std::move(config); }
    const Config& config() const { return _config; }

    /// Angles from the targets: yaw as the root has it, pitch normalised; both normalised for a lone
    /// camera. Without a pitch target only the yaw is taken and `delta` is kept.
    void TakeAngles();
    /// Takes the angles, clears `delta` and opens the gate.
    void EnableMovement();
    void DisableMovement() { isMovementEnabled = false; }

    /// The update step: gathers this frame's fingers. `owner` carries the hint's delayed call. Returns
    /// whether fingers were read (the gate open and at least one finger down).
    bool ReadFingers(eng::Behaviour& owner, const std::vector<eng::Touch>& touches);
    /// The late step: turns the targets by the gathered movement and lets it decay.
    void Turn(float dt);

    bool m_IsTouchAvailable(const eng::Touch& touch) const;

private:
    bool Reads() const { return _config.gate == Gate::None || isMovementEnabled; }
    bool Tracks(const eng::Touch& began) const;
    void DismissHint(eng::Behaviour& owner);

    Config _config;
};

}  // namespace game
