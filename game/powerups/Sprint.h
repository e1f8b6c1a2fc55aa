#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/minigames/IPowerup.h"

namespace eng {
class AudioClip;
class RigBuilder;
class TwoBoneIKConstraint;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// The energy drink: the arm lifts the can to the mouth, sparks fly, and the player walks half as fast
/// again for a while. Each grant speeds up once and slows down once, so overlapping drinks end on the
/// first speed.
class Sprint : public eng::Behaviour, public IPowerup {
public:
    static constexpr float kSpeedFactor = 1.5f;
    static constexpr float kLiftSeconds = 0.7f;
    static constexpr float kHoldSeconds = 1.5f;
    static constexpr float kElectricVolume = 0.65f;

    PowerupType powerupType = PowerupType::Sprint;
    float _duration = 30.f;
    std::shared_ptr<eng::AudioClip> _electric;
    std::shared_ptr<eng::AudioClip> _narration;
    eng::Ref<eng::SceneObject> _drinkInHand;
    eng::Ref<eng::RigBuilder> _playerRigBuilder;
    /// The arm's reach to the mouth; its weight lifts and lowers the can.
    eng::Ref<eng::TwoBoneIKConstraint> _drinkRig;

    void StartPowerup(PowerupType type) override;
    void StopPowerup(PowerupType type) override;
    /// One boost's end: the walking speed is divided once.
    void StopPowerup();
    /// Boosts whose end is still to come.
    int boosts() const { return _boosts; }

    static void Reflect(eng::FieldTable<Sprint>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Drink();
    void Lowering();
    void Drunk();
    float Weight() const;
    void SetWeight(float w);

    int _boosts = 0;
};

}  // namespace game
