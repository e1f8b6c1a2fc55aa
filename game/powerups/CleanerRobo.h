#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/minigames/IPowerup.h"

namespace eng {
class AudioSource;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// The cleaning-robot power-up: the robot pops up with confetti and drives its round through the
/// room while the player keeps playing; it goes away at the round's end.
class CleanerRobo : public eng::Behaviour, public IPowerup {
public:
    static constexpr float kRise = 0.75f;
    static constexpr float kRiseSeconds = 0.3f;
    static constexpr float kGrowSeconds = 0.5f;
    static constexpr float kSpinSeconds = 0.3f;
    static constexpr float kSink = 0.95f;
    static constexpr float kSinkSeconds = 0.5f;
    static constexpr float kSpeed = 2.f;
    static constexpr float kLookAhead = 0.1f;
    static constexpr float kStationsBackAfter = 5.f;

    PowerupType powerupType = PowerupType::CleanerRobo;
    eng::Ref<eng::Transform> _robo;
    /// The robot's round, in order.
    std::vector<eng::Ref<eng::Transform>> _path;
    eng::Ref<eng::AudioSource> _audio;

    void StartPowerup(PowerupType type) override;
    void StopPowerup(PowerupType type) override;
    /// The round's end: the robot goes and its stations come back later.
    void StopPowerup();
    bool running() const { return _running; }
    eng::Vector3 startPosition() const { return _startPosition; }

    static void Reflect(eng::FieldTable<CleanerRobo>& f);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Drive();

    eng::Vector3 _startPosition{0.f};
    eng::Quaternion _startRotation{1.f, 0.f, 0.f, 0.f};
    bool _running = false;
};

}  // namespace game
