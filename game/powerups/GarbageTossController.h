#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/time/RoutineScheduler.h"
#include "game/minigames/IPowerup.h"
#include "game/powerups/PowerupFrame.h"

namespace eng {
class AudioClip;
class Button;
class Camera;
class ParticleImage;
class ParticleSystem;
class Text;
}  // namespace eng

namespace game {

class GarbagePaper;

/// The garbage-toss power-up: each tap throws the waiting paper ball along a fixed arc at the basket while
/// the shown wind pushes it sideways; a paper in the basket is a point, one at rest elsewhere costs a try.
/// It plays on its own game root, camera and screen, without a panel.
class GarbageTossController : public eng::Behaviour, public IPowerup {
public:
    // Raised by the papers.
    static inline eng::Event<> OnCollision{"GarbageTossController.OnCollision"};
    static inline eng::Event<> OnScore{"GarbageTossController.OnScore"};
    static inline eng::Event<> OnMiss{"GarbageTossController.OnMiss"};

    static inline const char* const HighScoreKey = "GarbageTossHighScore";
    static constexpr int kCoinsPerPoint = 2;
    static constexpr float kStartDelay = 1.f;
    static constexpr float kPointDelay = 1.f;
    static constexpr float kPayDelay = 2.f;

    eng::Ref<eng::SceneObject> game;
    eng::Ref<eng::Camera> camera;
    eng::TemplateRef paperTemplate;
    eng::Ref<GarbagePaper> currentPaper;
    eng::Ref<eng::Transform> directionTarget;
    eng::Ref<eng::Transform> targetPosition;
    eng::Ref<eng::Transform> startPosition;
    eng::Ref<eng::Transform> paperParent;
    std::shared_ptr<eng::AudioClip> collectPoint;
    eng::Ref<eng::Transform> currentScoreParent;
    eng::Ref<eng::Text> currentScoreText;
    eng::Ref<eng::Text> highScoreText;
    eng::Ref<eng::Text> triesText;
    eng::Ref<eng::SceneObject> gameOverCanvas;
    eng::Ref<eng::Button> exitBtn;
    eng::Ref<eng::Text> completionScoreText;
    eng::Ref<eng::Text> completionHighScoreText;
    eng::Ref<eng::Text> completionReward;
    eng::Ref<eng::Button> playAgainButton;
    eng::Ref<eng::Button> resumeButton;
    eng::Ref<eng::Button> exitBtn2;
    float throwDuration = 1.5f;
    float throwDistance = 1.f;
    float arcHeight = 1.f;
    std::vector<float> windDirectionsX;
    float windStrength = 1.f;
    eng::Ref<eng::Transform> windDirectionArrow;
    eng::Ref<eng::Text> windDirectionAmount;
    eng::Ref<eng::ParticleSystem> windLeft;
    eng::Ref<eng::ParticleSystem> windRight;
    eng::Ref<eng::ParticleSystem> scoreParticle3D;
    eng::Ref<eng::ParticleImage> scoreParticle;
    std::shared_ptr<eng::AudioClip> throwSound;
    int totalTries = 10;
    int triesRemaining = 0;
    bool isGameStarted = false;
    eng::Ref<eng::SceneObject> startTutorial;
    /// The aim indicator sways this many degrees either way while a paper waits, from its middle at each
    /// new paper, so a throw that makes up for the wind wants a well-timed tap.
    float aimSwing = 8.f;
    float aimSwingPeriod = 1.6f;

    void StartPowerup(PowerupType type) override;
    /// Nothing but its own buttons ends this game.
    void StopPowerup(PowerupType /*type*/) override {}

    void StartGame();
    void PrepareThrow();
    /// The tap: throws the waiting paper, when one may be thrown.
    void Throw();
    void StopThrow();
    void OnTossSuccess();
    void UpdateScore();
    void OnPaperMiss();
    void OnGameComplete();
    void OnClickPlayAgain();
    void OnClickClose() { EndGame(); }
    void OnClickResume() { EndGame(); }
    void EndGame();

    int currentScore() const { return _currentScore; }
    int highScore() const { return _highScore; }
    int throwNum() const { return _throwNum; }
    bool canShoot() const { return _canShoot; }
    /// The wind of the next throw.
    float CurrentWind() const;

    static void Reflect(eng::FieldTable<GarbageTossController>& f);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void HookHub(bool attach);
    void InitGame();
    void SetWindArrow(float wind);
    void SwayAim(float dt);
    void ClearPapers();
    eng::Routine Flight(eng::Ref<GarbagePaper> paper, eng::Vector3 aim, float wind);

    PowerupFrame _frame{{.input = true,
                         .hud = true,
                         .waypoints = true,
                         .hands = true,
                         .reminders = true,
                         .popups = true,
                         .music = true}};
    eng::RoutineHandle _throwRoutine;
    eng::Vector3 _initialScale{1.f};
    eng::Vector3 _aimEuler{0.f};
    float _aimTime = 0.f;
    int _currentScore = 0;
    int _highScore = 0;
    int _throwNum = 0;
    bool _canShoot = false;
    // Points whose 1 s delay has not run yet; a game that ends first still counts them.
    int _pendingPoints = 0;
    // Bumped at every start and end, so a delayed start or point of an earlier game does nothing.
    int _round = 0;
};

}  // namespace game
