#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/time/tween/TweenHandle.h"
#include "engine/ui/Button.h"
#include "game/interaction/PaperPlane.h"
#include "game/school/TouchLookAround.h"

namespace eng {
class Animator;
class Camera;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class PlayerReferenceManager;

/// The paper plane's aiming panel: while it is up the HUD and the normal controls are away, a drag
/// anywhere turns the player and the camera, and the fly button throws the held plane.
class UI_PaperPlane : public eng::Behaviour, public IPaperPlanePanel {
public:
    /// Real seconds from the press to the plane leaving the hand, so the throw reads before it flies.
    static constexpr float kFlyDelay = 0.3f;
    static constexpr float kHoldFade = 0.1f;
    static constexpr float kDefaultFade = 0.5f;
    /// The hand's layer that goes back to its rest state after the throw.
    static constexpr int kRestLayer = 2;

    eng::Ref<eng::Button> flyButton;
    /// Turns the player root by yaw and the camera by pitch, with no gate and no hint.
    TouchLookAround look;

    void Init(PaperPlane& plane) override;
    void OnClickFly();

    static void Reflect(eng::FieldTable<UI_PaperPlane>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

private:
    void Throw();

    eng::Ref<PaperPlane> _plane;
    eng::Ref<PlayerReferenceManager> _player;
    eng::Ref<eng::Camera> _playerCam;
    eng::Ref<eng::Animator> _handAnimator;
    eng::TweenHandle _throw;
    bool _initialized = false;
};

}  // namespace game
