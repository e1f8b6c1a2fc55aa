#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/powerups/PowerupFrame.h"

namespace eng {
class AudioClip;
class Camera;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {
class PlayerReferenceManager;
}  // namespace game

namespace game::bowling {

class BowlingBall;
class Pin;

/// The bowling lane: five frames of two shots, the pins counted after each shot, the lane camera that
/// follows the ball, and taking the player out of play while it stands.
class BowlingArena : public eng::Behaviour {
public:
    static inline eng::Event<> OnBallRoll{"BowlingArena.OnBallRoll"};
    static inline eng::Event<> OnPinHit{"BowlingArena.OnPinHit"};
    static inline eng::Event<> UpdateScore{"BowlingArena.UpdateScore"};
    static inline eng::Event<int, int, int> OnShotEnd{"BowlingArena.OnShotEnd"};
    static inline eng::Event<> OnClickReset{"BowlingArena.OnClickReset"};
    static inline eng::Event<> OnClickClose{"BowlingArena.OnClickClose"};
    static inline eng::Event<int, float> PlayHitSound{"BowlingArena.PlayHitSound"};

    static constexpr int Frames = 5;
    static constexpr int ShotsPerFrame = 2;
    static constexpr int PinCount = 10;
    static constexpr float HitSoundGap = 0.1f;

    eng::Ref<eng::Camera> gameCamera;
    float minCamZ = -2.8f;
    float maxCamZ = -20.8f;
    eng::Ref<BowlingBall> ball;
    std::vector<eng::Ref<Pin>> bowlingPins;
    eng::Ref<PlayerReferenceManager> _player;
    int round = 1;
    int score = 0;
    int remainingShots = ShotsPerFrame;
    std::vector<std::shared_ptr<eng::AudioClip>> clips;
    float lastPlayed = 0.f;

    /// The lane camera's depth for the ball at `ballZ`: two ahead of it, kept between the two limits
    /// whichever way round they are authored.
    static float CameraZ(float ballZ, float limitA, float limitB);

    void StartGame();
    void CloseGame();
    void ResetRound();
    void CalculateScore();
    void RegisterHit() { score += 1; }
    void MoveCamera() {}
    void HitSound(int index, float volume);

    static void Reflect(eng::FieldTable<BowlingArena>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void HookGame(bool attach);

    PowerupFrame _frame{
        {.input = true, .hud = true, .waypoints = true, .hands = true, .reminders = true, .popups = true}};
};

}  // namespace game::bowling
