#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/minigames/IPowerup.h"
#include "game/powerups/PowerupFrame.h"

namespace eng {
class Animator;
class AudioClip;
class ParticleSystem;
class Rigidbody;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class PlayerInteractionHandler;
class UI_PunchBag;

/// The punching-bag power-up: walks the player to the bag, turns the view onto it and lets the panel's
/// button punch it, one punch per cooldown. No score and no payout.
class PunchingBag : public eng::Behaviour, public IPowerup {
public:
    static constexpr float kWalkSeconds = 0.15f;
    static constexpr float kLookSeconds = 0.2f;
    /// From the press to the bag's push.
    static constexpr float kHitDelay = 0.4f;
    /// From the press to the next punch.
    static constexpr float kCooldown = 1.08f;
    static constexpr float kStationsBackAfter = 10.f;
    static inline const eng::Vector3 kPush{-70.f, 0.f, 50.f};

    bool canPunch = true;
    PowerupType _powerupType = PowerupType::PunchingBag;
    eng::Ref<eng::Transform> interactionPos;
    eng::Ref<eng::Rigidbody> bag;
    eng::Ref<eng::ParticleSystem> hitParticle;
    std::vector<std::shared_ptr<eng::AudioClip>> clips;

    void StartPowerup(PowerupType type) override;
    void StopPowerup(PowerupType type) override;

    void StartPunch();
    void HitPunch();
    void StopPunch();
    /// From the walk's start to the stop: the player is the bag's.
    bool running() const { return _running; }
    UI_PunchBag* panel() const { return _punchingUI.Get(); }

    static void Reflect(eng::FieldTable<PunchingBag>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OpenPanel();
    void PushBag();

    PowerupFrame _frame{{.input = true,
                         .hud = true,
                         .overlayCanvas = true,
                         .waypoints = true,
                         .interactionPrompt = true,
                         .family = true}};
    eng::Ref<PlayerInteractionHandler> _player;
    eng::Ref<eng::Animator> _handAnimator;
    eng::Ref<UI_PunchBag> _punchingUI;
    bool _running = false;
};

}  // namespace game
