#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

/// Moves the player's camera to an authored viewpoint and back for a scripted power-up scene: it
/// remembers the camera's world pose once, glides there (a move and the shortest turn together) and
/// puts the remembered pose back exactly when it glides home.
class CameraGlide {
public:
    /// Remembers `camera`'s world pose; a second call before Back keeps the first pose.
    void Remember(eng::Transform& camera);
    /// Glides the remembered camera to `viewpoint` over `seconds` of game time, after `delay`;
    /// `onTurned` runs when the turn ends.
    void To(const eng::Transform& viewpoint, float seconds, std::function<void()> onTurned = {},
            float delay = 0.f);
    /// Glides back to the remembered pose and lands on it exactly; `onTurned` runs then.
    void Back(float seconds, std::function<void()> onTurned = {});

    eng::Transform* camera() const { return _camera.Get(); }
    bool remembered() const { return _remembered; }
    eng::Vector3 position() const { return _position; }
    eng::Quaternion rotation() const { return _rotation; }

private:
    eng::Ref<eng::Transform> _camera;
    bool _remembered = false;
    eng::Vector3 _position{0.f};
    eng::Quaternion _rotation{1.f, 0.f, 0.f, 0.f};
};

}  // namespace game
