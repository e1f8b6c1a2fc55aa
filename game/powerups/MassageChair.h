#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/minigames/IPowerup.h"
#include "game/powerups/CameraGlide.h"
#include "game/powerups/PowerupFrame.h"

namespace eng {
class AudioSource;
class ParticleSystem;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// The massage-chair power-up: the player relaxes in the chair for a few seconds under its own view,
/// dozes off and comes back with confetti.
class MassageChair : public eng::Behaviour, public IPowerup {
public:
    static constexpr float kCameraSeconds = 0.5f;
    static constexpr float kVoiceAfter = 1.5f;
    static constexpr float kRelaxSeconds = 4.f;
    static constexpr float kStationsBackAfter = 10.f;

    PowerupType powerupType = PowerupType::MassageChair;
    eng::Ref<eng::Transform> _characterPosition;
    eng::Ref<eng::Transform> _cameraStartPosition;
    eng::Ref<eng::ParticleSystem> _sleepParticles;
    eng::Ref<eng::AudioSource> _characterAudio;
    eng::Ref<eng::AudioSource> _machineAudio;

    void StartPowerup(PowerupType type) override;
    void StopPowerup(PowerupType type) override;
    /// The end of the massage: stations back later, the view and the player back now.
    void StopPowerup();
    bool running() const { return _running; }

    static void Reflect(eng::FieldTable<MassageChair>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void StartVoice();
    void OnCameraBack();

    PowerupFrame _frame{{.input = true, .hud = true, .hands = true}};
    CameraGlide _glide;
    eng::Ref<eng::Transform> _character;
    bool _running = false;
    bool _ending = false;
};

}  // namespace game
