#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/household/HouseholdInteractable.h"

namespace eng {
class Animator;
class Camera;
class ParticleSystem;
class SceneObject;
class Transform;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// The sit-down piano of the piano task: a tap fades the screen, seats the player's 3D character at
/// the keyboard behind the piano camera and opens the piano panel; leaving reports the use.
class InteractablePiano3d : public HouseholdInteractable {
public:
    static constexpr float kFadeSeconds = 0.7f;
    /// Real seconds into the fade at which the view is swapped, while the screen is dark.
    static constexpr float kSwapSeconds = 0.4f;
    static constexpr float kSeatDrop = 0.6f;

    eng::Ref<eng::Camera> mainCamera;
    eng::Ref<eng::Camera> pianoCamera;
    eng::Ref<eng::Transform> player;
    eng::Ref<eng::Transform> player3d;
    eng::Ref<eng::Animator> playerAnim;
    /// Switched on while seated to keep the characters out of the piano corner.
    eng::Ref<eng::SceneObject> pianoArea;
    eng::Ref<eng::ParticleSystem> pianoParticle;
    float musicState = 1.f;

    void IdleInteraction(IPickable* pickable) override;
    /// Called by the panel when it closes.
    void LeavePiano();
    bool seated() const { return _seated; }

    static void Reflect(eng::FieldTable<InteractablePiano3d>& f);

protected:
    void OnDisable() override;

private:
    void SetupPiano();
    void Seat();
    void Stand();
    void EnableHUD();
    void DisableHUD();
    void SetMusicMuted(bool muted);

    // Where the character model sat before the seat, so the selfie camera finds it there again.
    eng::Ref<eng::Transform> _modelParent;
    eng::Vector3 _modelPosition{0.f};
    eng::Quaternion _modelRotation{1.f, 0.f, 0.f, 0.f};
    bool _seated = false;
    bool _leaving = false;
};

}  // namespace game
