#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace eng {
class Camera;
class Object;
}  // namespace eng

namespace game {

/// The take-out and hand-back that every power-up activity shares: which parts of play it takes away
/// when it starts, the camera it uses, and putting back exactly what it took when it ends.
class PowerupFrame {
public:
    /// The parts of play an activity takes away; each one taken is given back by Restore.
    struct Steps {
        bool input = false;
        bool hud = false;
        /// The whole screen-space canvas instead of the HUD alone.
        bool screenCanvas = false;
        bool overlayCanvas = false;
        bool waypoints = false;
        bool hands = false;
        bool interactionPrompt = false;
        /// Dad, Son and Daughter stand still.
        bool family = false;
        bool reminders = false;
        bool popups = false;
        bool music = false;
        bool banner = false;
    };

    explicit PowerupFrame(Steps steps) : _steps(steps) {}

    /// Takes the steps away; a second call before Restore takes nothing twice.
    void TakeOut();
    /// Remembers the player camera's pose and puts it at the viewpoint.
    void MoveCamera(const eng::Transform& viewpoint);
    /// Switches the player camera off and the activity's own camera on.
    void UseOwnCamera(eng::Camera& own);
    /// Gives back what TakeOut took and puts the camera back; safe to call when nothing was taken.
    void Restore();

    bool takenOut() const { return _takenOut; }
    const Steps& steps() const { return _steps; }

    /// For an activity that plays in game time and may start from a rewarded video's reward: the ad's hold
    /// on game time lets go to a paused game while the activity's panel is open, so when the ad has gone
    /// game time runs again. Keyed by `owner`; `on` false drops it.
    static void KeepGameTimeAfterAds(eng::Object& owner, bool on);
    /// The player's camera (the hands' camera, else the references' main camera); null outside play.
    static eng::Camera* PlayerCamera();

private:
    void RestoreCamera();

    Steps _steps;
    bool _takenOut = false;
    eng::Ref<eng::Transform> _movedCamera;
    eng::Vector3 _cameraPosition{0.f};
    eng::Vector3 _cameraEuler{0.f};
    eng::Ref<eng::Camera> _ownCamera;
};

}  // namespace game
