#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/framework/EventManager.h"
#include "game/interaction/InteractionTarget.h"
#include "game/player/ActivityHandBack.h"

namespace eng {
class Camera;
}

namespace game {

/// How a duty's view reaches its mini-task and comes back.
enum class ActivityCameraForm : int {
    /// The duty's own camera flies in from the player camera's pose and flies back out to it.
    Fly = 0,
    /// The screen fades; at its black the cameras switch (or the player is placed), and back the same way.
    FadeAndCut = 1,
    /// The player camera itself moves to a spot and back.
    CameraMove = 2,
    /// The player body moves to a spot; the camera follows it.
    PlayerMove = 3,
};

/// The take-over and hand-back that every school duty carries: one per activity, kept across its runs.
/// Delays run in unscaled time and die with the owner; camera and player moves run in game time.
class ActivityFrame {
public:
    struct View {
        ActivityCameraForm form = ActivityCameraForm::CameraMove;
        /// The duty's own camera (fly and fade forms).
        eng::Ref<eng::Camera> own;
        /// Where the camera (camera move) or the player (player move, fade without an own camera) goes.
        eng::Ref<eng::Transform> spot;
        float inSeconds = 0.5f;
        float outSeconds = 0.7f;
        /// The fly-out's field-of-view time when it differs from `outSeconds`; input returns when the longer
        /// of the two has run.
        float fovOutSeconds = 0.f;
        /// Fade form: the way back is a plain cut, without a second fade.
        bool cutBack = false;
    };

    ActivityFrame(eng::Behaviour& owner, const char* activityName) : _owner(owner), _name(activityName) {}

    /// Waypoint indicators and HUD hidden, input off, and the task reminder off when `takesReminder`.
    void TakeOverPlayer(bool takesReminder);
    /// The way in; `arrived` runs once the view is in place. Without a player camera the run is abandoned.
    void CameraIn(const View& view, Callback arrived);
    /// The way back with the hand-back: `beforeReport` (the panel's close) first, then the reminder, the
    /// end report with `endTarget`, waypoints, HUD, input, hands and the camera; `handedBack` last. The fly
    /// form gives input back only when the camera has arrived.
    void HandBack(InteractionTarget endTarget, Callback beforeReport, Callback handedBack);
    /// Ends a run that a following activity gives back: the own camera off (back at its authored view)
    /// and the player camera on; HUD, input and hands stay with the follower.
    void HandOver() { SwitchBack(); }
    /// The defensive hand-back for a run whose panel, template, character or cutscene did not answer.
    void Abandon(std::string_view missing);

    bool running() const { return _running; }
    const ActivityCameraPose& pose() const { return _pose; }

private:
    void FlyIn(eng::Camera& own, eng::Camera& player, Callback arrived);
    void GiveBack(InteractionTarget endTarget, bool input);
    void SwitchBack();
    /// Takes over `own`, noting its authored view for SwitchBack to put back.
    void UseOwn(eng::Camera& own);
    /// `fn`, skipped once the owner is gone (moves outlive their owner: they belong to the camera).
    Callback Guarded(Callback fn) const;
    /// A delayed call in unscaled time that is dropped when the owner is gone.
    void After(float seconds, Callback fn);

    eng::Behaviour& _owner;
    const char* _name;
    View _view;
    ActivityCameraPose _pose;
    bool _takesReminder = false;
    bool _running = false;
    // The own camera's authored view, put back after each run so the next one starts from it.
    eng::Vector3 _ownPosition{0.f}, _ownEuler{0.f};
    float _ownFov = 60.f;
    // The player root's pose before a player move.
    eng::Ref<eng::Transform> _movedRoot;
    eng::Vector3 _rootPosition{0.f}, _rootEuler{0.f};
};

}  // namespace game
