#pragma once

#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace eng {
class Camera;
}

namespace game {

class PlayerInteractionHandler;

/// The player camera as an activity found it: the pose it moved away from, and the activity's own camera
/// while that one is showing instead.
struct ActivityCameraPose {
    /// The player camera's transform while the activity has moved it; null otherwise.
    eng::Ref<eng::Transform> moved;
    eng::Vector3 position{0.f};
    eng::Vector3 euler{0.f};
    /// The activity's own camera while it replaces the player camera; null otherwise.
    eng::Ref<eng::Camera> own;

    void Remember(eng::Transform& camera);
};

/// How school and household activities reach the player they take over, and the one hand-back path for
/// an activity whose panel, template, character or cutscene does not answer.
class ActivityHandBack {
public:
    /// The player camera (the hands' camera, else the references' main camera); null outside play.
    static eng::Camera* PlayerCamera();
    static PlayerInteractionHandler* Hands();

    /// The defensive hand-back: logs what did not answer, then gives back input, HUD, waypoints, hands
    /// and the camera (pose put back, own camera off, player camera on), and the task reminder when
    /// `reminderTaken`. Safe to call at any point of a run, and more than once.
    static void Abandon(std::string_view activity, std::string_view missing, ActivityCameraPose& camera,
                        bool reminderTaken = false);
    /// Puts the camera back as Abandon does, without the rest; stops the camera's running moves first.
    static void RestoreCamera(ActivityCameraPose& camera);
};

}  // namespace game
