#pragma once

#include <memory>
#include <string>

#include "game/powerups/TimingGamePanel.h"

namespace eng {
class AudioClip;
}  // namespace eng

namespace game {

/// The baseball panel: fifteen balls met fill the bar, a bomb met takes three points and a shot, a
/// ball that gets past takes a shot, and the game is over when the six shots are gone.
class UI_BaseBallGame : public TimingGamePanel {
public:
    static constexpr int Shots = 6;
    static constexpr float BombCost = 3.f;

    eng::Ref<eng::Text> shotsCount;
    eng::Ref<eng::SceneObject> missText;
    std::shared_ptr<eng::AudioClip> missSound;
    int availableShots = Shots;

    UI_BaseBallGame() { maxScore = 15.f; }

    void OnHitBall(std::string label);
    void OnHitBomb();
    void OnHitMiss();

    static void Reflect(eng::FieldTable<UI_BaseBallGame>& f);

protected:
    void Start() override;
    void RaiseHitClicked() override;
    void RaiseStop() override;
    void RaiseClose() override;
    PowerupType replayType() const override { return PowerupType::BaseballGame; }
    const char* payoutItem() const override { return "BaseballGame"; }
    void HookGame(bool attach) override;

private:
    void ShowShots();
    void GameOver();
};

}  // namespace game
