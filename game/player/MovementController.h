#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {
class AudioClip;
class AudioSource;
class CharacterController;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class Joystick;
class PlayerMovementData;

/// Walks the player body from the on-screen stick or the keyboard, with gravity and a slowed landing.
/// Turning is the camera look's job.
class MovementController : public eng::Behaviour {
public:
    bool Input_Sprint = false;
    bool Input_Jump = false;
    /// Wins over sprint.
    bool Input_Crouch = false;
    eng::Ref<Joystick> m_Joystick;
    std::shared_ptr<PlayerMovementData> playerMovementData;
    float m_RunSpeed = 3.f;
    float m_CrouchSpeed = 0.5f;
    float m_JumpForce = 1.f;
    float m_Gravity = 10.f;
    /// Landing factor numerator: drops to 0.3 on a hard landing and ramps back to its authored value.
    float m_LandMomentum = 2.f;
    std::shared_ptr<eng::AudioClip> m_JumpSound;
    std::shared_ptr<eng::AudioClip> m_LandSound;
    eng::Ref<eng::CharacterController> m_CharacterController;
    eng::Ref<eng::AudioSource> m_AudioSource;
    /// Current velocity: x and z horizontal, y vertical.
    eng::Vector3 m_MovementDirection{0.f};
    /// Only a fall faster than this counts as a landing.
    float m_MinFallLand = -10.f;
    float m_OriginalLandMomentum = 2.f;
    bool m_IsFloating = false;
    /// Written by the keyboard (or any other non-stick source).
    eng::Vector2 External_Input_Movement{0.f};
    bool inputAllowed = true;
    bool isMoving = false;

    void EnableInput();
    void DisableInput();

    /// The shared asset's walk speed times this body's own multiplier; power-ups change only the latter.
    float Walk_Speed() const;
    void SetWalk_Speed(float speed);
    float walkSpeedMultiplier() const { return _walkSpeedMultiplier; }
    void SetWalkSpeedMultiplier(float m) { _walkSpeedMultiplier = m; }
    float Acceleration() const;
    void SetAcceleration(float a) { _acceleration = a; }
    float Run_Speed() const { return m_RunSpeed; }
    void SetRun_Speed(float v) { m_RunSpeed = v; }
    float Crouch_Speed() const { return m_CrouchSpeed; }
    void SetCrouch_Speed(float v) { m_CrouchSpeed = v; }
    float Jump_Force() const { return m_JumpForce; }
    void SetJump_Force(float v) { m_JumpForce = v; }
    float Land_Momentum() const { return m_LandMomentum; }
    void SetLand_Momentum(float v) { m_LandMomentum = v; }
    eng::Vector2 Input_Movement() const;
    bool m_OnLanded() const;
    /// The speed the current input asks for.
    float m_speed() const;

    static void Reflect(eng::FieldTable<MovementController>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    void HookHub(bool attach);
    float SpeedFor(eng::Vector2 stick) const;
    void AirStep(float dt);
    void PlaySound(const std::shared_ptr<eng::AudioClip>& clip);
    std::string jumpSoundName() const;
    void SetJumpSoundName(std::string name);
    std::string landSoundName() const;
    void SetLandSoundName(std::string name);

    float _walkSpeedMultiplier = 1.f;
    std::optional<float> _acceleration;
};

}  // namespace game
