#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/minigames/IPowerup.h"
#include "game/powerups/CameraGlide.h"
#include "game/powerups/PowerupFrame.h"

namespace eng {
class AudioClip;
class AudioSource;
class ParticleSystem;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// The cotton-candy cart power-up: the view turns to the cart, the candy grows while it circles the
/// machine's bowl and is handed over to the player.
class CottonCandyCart : public eng::Behaviour, public IPowerup {
public:
    static constexpr float kCameraIn = 1.f;
    static constexpr float kCameraOut = 0.5f;
    static constexpr float kPathSpeed = 0.25f;
    static constexpr int kPasses = 4;
    static constexpr float kGrowSeconds = 5.f;
    static constexpr float kCandySize = 0.6f;
    static constexpr float kMelodyAfter = 1.f;
    static constexpr float kHandOverAfter = 0.3f;
    static constexpr float kHandOverSeconds = 0.35f;
    static constexpr float kStopAfterHandOver = 1.75f;
    static constexpr float kStationsBackAfter = 5.f;

    PowerupType powerupType = PowerupType::CottonCandy;
    eng::Ref<eng::Transform> _cottonCandy;
    eng::Ref<eng::Transform> _cottonCandyStartPosition;
    eng::Ref<eng::Transform> _cottonCandyEndPosition;
    eng::Ref<eng::Transform> _cameraStartPosition;
    /// The candy's circle over the bowl, in order.
    std::vector<eng::Ref<eng::Transform>> _path;
    eng::Ref<eng::ParticleSystem> _smokeParticles;
    eng::Ref<eng::AudioSource> _bgMelody;
    eng::Ref<eng::AudioSource> _machineWorking;
    std::shared_ptr<eng::AudioClip> _deliciousClip;

    void StartPowerup(PowerupType type) override;
    void StopPowerup(PowerupType type) override;
    /// The end: the candy goes, the view comes back and the player with it.
    void StopPowerup();
    void HandCottonCandyToPlayer();
    bool running() const { return _running; }

    static void Reflect(eng::FieldTable<CottonCandyCart>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void StartMelody();
    void HandOver();

    PowerupFrame _frame{{.input = true, .hud = true}};
    CameraGlide _glide;
    bool _running = false;
    bool _ending = false;
};

}  // namespace game
