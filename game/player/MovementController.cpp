/*
 * Moves a character body every frame from stick, external and button input. Update picks a
 * direction and a speed, eases the stored horizontal velocity towards them, applies the landing
 * slowdown, lets AirStep settle the vertical part and finally makes a single Move call. The
 * velocity in m_MovementDirection carries over between frames, so the order of these steps
 * matters. Input is switched on and off through handlers that are attached only while the
 * component is enabled.
 */
#include "game/player/MovementController.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Reflection.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsEnums.h"
#include "engine/time/Time.h"
#include "game/framework/EventManager.h"
#include "game/player/Joystick.h"
#include "game/player/PlayerInputHub.h"
#include "game/player/PlayerMovementData.h"

namespace game {

namespace {
// Holds the body pressed onto the ground so the grounded flag stays set on slopes and steps.
constexpr float kGroundStick = -1.f;
// Value m_LandMomentum drops to on a landing; with an authored 2 the ramp back takes 1.7 seconds.
constexpr float kLandedMomentum = 0.3f;
constexpr float kSoundVolume = 0.25f;
}  // namespace

void MovementController::OnEnable() {
    HookHub(true);
}

void MovementController::OnDisable() {
    HookHub(false);
}

void MovementController::HookHub(bool attach) {
    HookInputSwitches(attach, this, &MovementController::EnableInput, &MovementController::DisableInput);
}

void MovementController::Start() {
    m_AudioSource = eng::Ref<eng::AudioSource>(gameObject().GetComponent<eng::AudioSource>());
    m_CharacterController =
        eng::Ref<eng::CharacterController>(gameObject().GetComponent<eng::CharacterController>());
    // Remembers the authored value as the end point of the landing ramp, before any landing lowers
    // it.
    m_OriginalLandMomentum = m_LandMomentum;
}

void MovementController::EnableInput() {
    inputAllowed = true;
}

void MovementController::DisableInput() {
    inputAllowed = false;
    // Clears the stick, so a deflection held at this moment is not still there when input comes
    // back.
    m_Joystick.Call(&Joystick::ResetJoystick);
}

float MovementController::Walk_Speed() const {
    return (playerMovementData ? playerMovementData->walkSpeed : 0.f) * _walkSpeedMultiplier;
}

// Changes only this body's multiplier, not the shared asset: a base of 4 and a speed of 6 store
// 1.5, and Walk_Speed then returns 6. A base of 0 cannot be scaled, so the multiplier becomes 1.
void MovementController::SetWalk_Speed(float speed) {
    float base = playerMovementData ? playerMovementData->walkSpeed : 0.f;
    _walkSpeedMultiplier = base != 0.f ? speed / base : 1.f;
}

float MovementController::Acceleration() const {
    // A value set through SetAcceleration replaces the asset's from then on, even if it is 0.
    if (_acceleration) return *_acceleration;
    return playerMovementData ? playerMovementData->acceleration : 0.f;
}

eng::Vector2 MovementController::Input_Movement() const {
    if (Joystick* j = m_Joystick.Get()) return {j->Horizontal(), j->Vertical()};
    return {0.f, 0.f};
}

bool MovementController::m_OnLanded() const {
    eng::CharacterController* cc = m_CharacterController.Get();
    // The vertical velocity must still be that of the fall. With gravity 10 and the default limit
    // of -10, a drop from rest has to last more than a second.
    return m_IsFloating && m_MovementDirection.y < m_MinFallLand && cc && cc->isGrounded();
}

float MovementController::m_speed() const {
    return SpeedFor(Input_Movement());
}

// Crouch is tested before sprint, and both give their speed even without a direction; only walking
// falls to 0 when there is no input.
float MovementController::SpeedFor(eng::Vector2 stick) const {
    if (Input_Crouch) return m_CrouchSpeed;
    if (Input_Sprint) return m_RunSpeed;
    bool anyInput = stick != eng::Vector2{0.f} || External_Input_Movement != eng::Vector2{0.f};
    return anyInput ? Walk_Speed() : 0.f;
}

void MovementController::Update() {
    // Skips the whole step, so gravity and Move pause along with the input.
    if (!inputAllowed) return;
    float dt = eng::Time::deltaTime();
    eng::Vector2 stick = Input_Movement();
    // The choice is made per axis: a stick of (0.5, 0) with external input (1, 1) gives (0.5, 1).
    float x = stick.x != 0.f ? stick.x : External_Input_Movement.x;
    float y = stick.y != 0.f ? stick.y : External_Input_Movement.y;

    isMoving = x * x + y * y > 0.f;
    if (EventManager::PlayerAnimations::IsMoving.HasHandlers())
        EventManager::PlayerAnimations::IsMoving.Raise(isMoving);

    float speed = SpeedFor(stick);
    eng::Transform& body = transform();
    // Not normalised on purpose: half deflection walks at half speed.
    eng::Vector3 target = x * body.right() + y * body.forward();
    // Keeps a tilted body from adding vertical speed, which belongs to AirStep alone.
    target.y = 0.f;
    target *= speed;
    // Sprint without a direction runs straight ahead.
    if (Input_Sprint && glm::dot(target, target) < 1e-10f) target = body.forward() * speed;

    // Largest change of velocity per axis in this frame: an acceleration of 10 over 0.02 seconds
    // allows 0.2.
    float step = Acceleration() * dt;
    m_MovementDirection.x = eng::Mathf::MoveTowards(m_MovementDirection.x, target.x, step);
    m_MovementDirection.z = eng::Mathf::MoveTowards(m_MovementDirection.z, target.z, step);

    if (m_LandMomentum < m_OriginalLandMomentum) {
        m_LandMomentum = std::min(m_LandMomentum + dt, m_OriginalLandMomentum);
        // On the first frame after a landing with dt 0.02 the factor is 0.32 / 2 = 0.16. It scales
        // the stored velocity, so it also affects where the next frame's acceleration starts.
        float factor = m_LandMomentum / m_OriginalLandMomentum;
        m_MovementDirection.x *= factor;
        m_MovementDirection.z *= factor;
    }

    AirStep(dt);
    if (eng::CharacterController* cc = m_CharacterController.Get()) cc->Move(m_MovementDirection * dt);
}

void MovementController::AirStep(float dt) {
    // Must come first: the grounded branch below clears m_IsFloating and overwrites the fall
    // speed, and the landing test needs both.
    if (m_OnLanded()) {
        m_LandMomentum = kLandedMomentum;
        PlaySound(m_LandSound);
    }
    eng::CharacterController* cc = m_CharacterController.Get();
    if (cc && cc->isGrounded()) {
        m_IsFloating = false;
        m_MovementDirection.y = kGroundStick;
        if (Input_Jump) {
            PlaySound(m_JumpSound);
            // Replaces the ground stick set just above. The flag is not cleared here, so a jump
            // repeats on each grounded frame while Input_Jump stays true.
            m_MovementDirection.y = m_JumpForce;
        }
        return;
    }
    m_IsFloating = true;
    // Drops the upward speed on hitting a ceiling; otherwise the body would hang there until
    // gravity had used it up.
    if (cc && eng::HasAny(cc->collisionFlags(), eng::CollisionFlags::Above)) m_MovementDirection.y = 0.f;
    m_MovementDirection.y -= m_Gravity * dt;
}

void MovementController::PlaySound(const std::shared_ptr<eng::AudioClip>& clip) {
    eng::AudioSource* source = m_AudioSource.Get();
    if (!source) return;
    source->clip = clip;
    if (clip) source->PlayOneShot(clip, kSoundVolume);
}

// The sounds are registered in Reflect through these name accessors, so the field table deals in
// clip names rather than shared pointers.
std::string MovementController::jumpSoundName() const {
    return eng::AudioClip::NameOf(m_JumpSound);
}
void MovementController::SetJumpSoundName(std::string name) {
    m_JumpSound = eng::AudioClip::ByName(name);
}
std::string MovementController::landSoundName() const {
    return eng::AudioClip::NameOf(m_LandSound);
}
void MovementController::SetLandSoundName(std::string name) {
    m_LandSound = eng::AudioClip::ByName(name);
}

void MovementController::Reflect(eng::FieldTable<MovementController>& f) {
    using M = MovementController;
    f.Add("Input_Sprint", &M::Input_Sprint, false)
        .Add("Input_Jump", &M::Input_Jump, false)
        .Add("Input_Crouch", &M::Input_Crouch, false)
        .Add("m_Joystick", &M::m_Joystick)
        .Add("playerMovementData", &M::playerMovementData)
        .Add("m_RunSpeed", &M::m_RunSpeed, 3.f)
        .Add("m_CrouchSpeed", &M::m_CrouchSpeed, 0.5f)
        .Add("m_JumpForce", &M::m_JumpForce, 1.f)
        .Add("m_Gravity", &M::m_Gravity, 10.f)
        .Add("m_LandMomentum", &M::m_LandMomentum, 2.f)
        .AddProperty<std::string>("m_JumpSound", &M::jumpSoundName, &M::SetJumpSoundName, std::string{})
        .AddProperty<std::string>("m_LandSound", &M::landSoundName, &M::SetLandSoundName, std::string{})
        .Add("m_MinFallLand", &M::m_MinFallLand, -10.f)
        .Add("inputAllowed", &M::inputAllowed, true);
}

}  // namespace game
