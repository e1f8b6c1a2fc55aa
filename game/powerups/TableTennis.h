#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/powerups/PowerupFrame.h"

namespace eng {
class Camera;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class PlayerReferenceManager;
class TennisBall;
class TennisBat;
class TennisBot;

/// The table-tennis arena: the drag that moves the player's racket, the serve turns, the player's points
/// (five win the match; the bot's are not counted), and taking the player out of play while it stands.
class TableTennis : public eng::Behaviour {
public:
    /// A shot has landed on the receiver's half, who may now strike.
    static inline eng::Event<> OnHitReady{"TableTennis.OnHitReady"};
    static inline eng::Event<> OnPlayerHit{"TableTennis.OnPlayerHit"};
    static inline eng::Event<> OnBotHit{"TableTennis.OnBotHit"};
    /// The player won the point.
    static inline eng::Event<> OnPointGain{"TableTennis.OnPointGain"};
    /// The player lost the point.
    static inline eng::Event<> OnPointLost{"TableTennis.OnPointLost"};
    static inline eng::Event<> OnClickStop{"TableTennis.OnClickStop"};
    static inline eng::Event<> OnClickClose{"TableTennis.OnClickClose"};

    static constexpr int WinningScore = 5;

    eng::Ref<TennisBat> playerRacket;
    eng::Ref<TennisBot> botRacket;
    eng::Ref<TennisBall> ball;
    eng::Ref<eng::Camera> cam;
    eng::Ref<eng::Transform> servePos1;
    eng::Ref<eng::Transform> servePos2;
    eng::Vector2 verticalClamp{-49.3f, -47.7f};
    eng::Vector2 horizontalClamp{-98.5f, -96.5f};
    float posY = 50.25f;
    /// 0: the player serves; 1: the bot serves.
    int turnCount = 0;
    int score = 0;
    bool gameInProgress = false;
    eng::Vector2 lastScreenPos{0.f};
    bool isDragging = false;
    float dragSensitivity = 1.f;
    eng::Ref<PlayerReferenceManager> _player;

    /// The bot's chase factor after `score` of the player's points: `speed` + score / 5 × 0.3.
    static float SpeedFactorFor(float speed, float score);

    void StartGame();
    void CloseGame();
    void SetBall();
    void UpdateTurn();
    void AddPoints();
    void SubtractPoint();
    void StopGame();
    /// Runs the drag for this frame from the first finger.
    void GetNormalizedPosition();
    /// Moves the racket by the finger's travel `screenDelta`, projected onto the racket's plane.
    void RayCastDelta(eng::Vector2 screenDelta);
    void DisableHUD();
    void EnableHUD();

    static void Reflect(eng::FieldTable<TableTennis>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void HookGame(bool attach);
    void SetCountsPoints(bool on);

    PowerupFrame _frame{
        {.input = true, .hud = true, .waypoints = true, .hands = true, .reminders = true, .popups = true}};
};

}  // namespace game
