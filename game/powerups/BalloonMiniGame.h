#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/time/RoutineScheduler.h"
#include "game/minigames/IPowerup.h"
#include "game/powerups/PowerupFrame.h"

namespace eng {
class Animator;
}

namespace game {

class ItemHolder;
class PopItem;
class UI_BalloonGame;

/// The balloon-shooter power-up: the player stands before a turning wheel of balloons with a toy gun, and
/// every place emptied by a shot or a time-out gets a new random item a second later. Its panel aims,
/// fires, scores and pays.
class BalloonMiniGame : public eng::Behaviour, public IPowerup {
public:
    // Raised by the items: shot, or timed out.
    static inline eng::Event<PopItem*> onBalloonPop{"BalloonMiniGame.onBalloonPop"};
    static inline eng::Event<PopItem*> onBalloonTimeout{"BalloonMiniGame.onBalloonTimeout"};

    static constexpr float kBaseSpeed = 2.f;
    static constexpr float kSpeedChangeSeconds = 5.f;
    static constexpr float kDifficultyStep = 0.05f;
    static constexpr float kRefillSeconds = 1.f;
    static constexpr float kStepSeconds = 0.01f;
    static constexpr float kWalkSeconds = 0.1f;
    static constexpr float kTurnSeconds = 0.1f;
    static constexpr float kPitchSeconds = 1.f;

    PowerupType powerupType = PowerupType::BaloonShooter;
    std::vector<eng::TemplateRef> itemTemplates;
    std::vector<eng::Ref<ItemHolder>> allItems;
    eng::Ref<eng::Transform> rotor;
    eng::Ref<eng::Transform> interactionPos;

    // The wheel, in degrees per step.
    float speed = 0.f;
    float targetSpeed = 0.f;
    float difficulty = 1.f;

    /// The wheel's next target speed for a random `factor` (0.5 to 1.5) at `difficulty`.
    static float NextTargetSpeed(float factor, float difficulty) { return kBaseSpeed * factor * difficulty; }

    void StartPowerup(PowerupType type) override;
    void StopPowerup(PowerupType /*type*/) override {}

    void SetupGame();
    /// Stops the wheel.
    void StopGame();
    /// Clears the wheel back to its idle displays and brings the stations back.
    void EndGame();
    /// A new game at once, with a new panel, from the results of the last one.
    void Replay();
    /// Gives the player back what the game took: HUD, input, waypoints, popups, the gun and the hand.
    void RestorePlay();
    /// An item shot or timed out: its place gets a new item a second later.
    void OnItemPop(PopItem* item);

    bool running() const { return _running; }
    UI_BalloonGame* panel() const { return _panel.Get(); }

    static void Reflect(eng::FieldTable<BalloonMiniGame>& f);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void HookHub(bool attach);
    eng::Routine Wheel();
    void Fill(ItemHolder& holder);
    void ClearItems();
    void FacePlayer();

    PowerupFrame _frame{{.input = true, .hud = true, .waypoints = true, .popups = true}};
    eng::RoutineHandle _gameRoutine;
    eng::Ref<UI_BalloonGame> _panel;
    eng::Ref<eng::Animator> _playerAnim;
    eng::Vector3 _rotorEuler{0.f};
    float _wheelAngle = 0.f;
    bool _running = false;
};

}  // namespace game
