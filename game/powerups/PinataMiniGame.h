#pragma once

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/minigames/IPowerup.h"
#include "game/powerups/PowerupFrame.h"

namespace eng {
class Animator;
class AudioClip;
class Camera;
class ParticleSystem;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// The pinata power-up: the pinata swings through ±50°, each press swings the stick, and a swing counts
/// when the pinata hangs within 10° of straight down 0.35 s after the press.
class PinataMiniGame : public eng::Behaviour, public IPowerup {
public:
    static inline eng::Event<> OnHitClicked{"PinataMiniGame.OnHitClicked"};
    static inline eng::Event<> OnClickStop{"PinataMiniGame.OnClickStop"};
    static inline eng::Event<> OnClickClose{"PinataMiniGame.OnClickClose"};
    /// A counted hit, with its cheer label.
    static inline eng::Event<std::string> OnHitPinata{"PinataMiniGame.OnHitPinata"};

    static constexpr float SwingAmplitude = 50.f;
    static constexpr float SweepSeconds = 2.f;
    static constexpr float HitTestDelay = 0.35f;
    static constexpr float CoolDown = 0.5f;
    static constexpr float HitWindow = 10.f;

    PowerupType powerupType = PowerupType::PinataMiniGame;
    std::shared_ptr<eng::AudioClip> hitSound;
    eng::Ref<eng::Camera> gameCam;
    eng::Ref<eng::SceneObject> pinata;
    eng::Ref<eng::SceneObject> pinataObj;
    eng::Ref<eng::Animator> stickAnim;
    eng::Ref<eng::ParticleSystem> hitParticle;
    eng::Ref<eng::ParticleSystem> explosionParticle;
    bool onCoolDown = false;
    int pinataHealth = 3;
    int health = 3;

    /// Brings an angle into −180..180.
    static float NormalizeAngle(float angle);
    /// Whether a swing meets a pinata at this local x angle.
    static bool InHitWindow(float angle);

    void StartPowerup(PowerupType type) override;
    void StopPowerup(PowerupType /*type*/) override {}

    void StartGame();
    void Hit();
    void PauseGame();
    void CloseGame();
    void DisableHUD();
    void EnableHUD();

    static void Reflect(eng::FieldTable<PinataMiniGame>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void HookHub(bool attach);
    void StartSwinging();
    void HitTest();

    PowerupFrame _frame{
        {.input = true, .hud = true, .waypoints = true, .hands = true, .reminders = true, .popups = true}};
    float _swingAngle = 0.f;
};

}  // namespace game
