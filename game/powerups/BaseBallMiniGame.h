#pragma once

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/minigames/IPowerup.h"
#include "game/powerups/PowerupFrame.h"

namespace eng {
class Animator;
class AudioClip;
class Camera;
class Collider;
class ParticleSystem;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class BallThrower;
class MissDetector;

/// The baseball power-up, on the bat: the first press starts the pitching machine, each press swings the
/// bat for half a second, and a ball met flies off with a cheer while a bomb met explodes.
class BaseBallMiniGame : public eng::Behaviour, public IPowerup {
public:
    static inline eng::Event<> OnHitClicked{"BaseBallMiniGame.OnHitClicked"};
    static inline eng::Event<> OnClickStop{"BaseBallMiniGame.OnClickStop"};
    static inline eng::Event<> OnClickClose{"BaseBallMiniGame.OnClickClose"};
    static inline eng::Event<> OnHitMiss{"BaseBallMiniGame.OnHitMiss"};
    /// A ball met, with its cheer label.
    static inline eng::Event<std::string> OnHitBall{"BaseBallMiniGame.OnHitBall"};
    static inline eng::Event<> OnHitBomb{"BaseBallMiniGame.OnHitBomb"};

    static constexpr float SwingSeconds = 0.5f;

    PowerupType powerupType = PowerupType::BaseballGame;
    eng::Ref<eng::Camera> gameCamera;
    eng::Ref<eng::SceneObject> trailren;
    eng::Ref<eng::ParticleSystem> hitEffect;
    eng::Ref<eng::ParticleSystem> blastEffect;
    eng::Ref<eng::Animator> batAnim;
    eng::Ref<eng::Transform> Aim;
    eng::Ref<BallThrower> ballThrower;
    eng::Ref<MissDetector> detector;
    std::shared_ptr<eng::AudioClip> ballHit;
    std::shared_ptr<eng::AudioClip> bombHit;
    int force = 13;
    bool onCoolDown = false;
    eng::Vector3 aimInitial{0.f};

    /// The cheer for a struck ball that rises at `d` units a second (2 to 9).
    static const char* LabelFor(int d);

    void StartPowerup(PowerupType type) override;
    void StopPowerup(PowerupType /*type*/) override {}

    void StartGame();
    void StartServe();
    void Hit();
    void PauseGame();
    void CloseGame();
    void DisableHUD();
    void EnableHUD();

    static void Reflect(eng::FieldTable<BaseBallMiniGame>& f);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(eng::Collider& other) override;

private:
    void HookHub(bool attach);
    eng::Routine CoolDownShot();
    void SetSwing(bool on);
    void StrikeBall(eng::SceneObject& ball);
    void StrikeBomb(eng::SceneObject& bomb);
    void SetDetector(bool on);

    PowerupFrame _frame{{.input = true,
                         .hud = true,
                         .waypoints = true,
                         .hands = true,
                         .reminders = true,
                         .popups = true,
                         .music = true}};
    bool _aimTaken = false;
};

}  // namespace game
