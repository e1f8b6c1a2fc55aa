#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace eng {
class Button;
class Image;
class ParticleImage;
class Text;
template <class C>
class FieldTable;
}  // namespace eng

namespace game::bowling {

/// The bowling panel: pins of the last shot, shots left, the frame, the bar of pins out of 50, and the star
/// results whose exit or replay pays 5 coins.
class UI_BowlingArena : public eng::Behaviour {
public:
    static constexpr int PlayCoins = 5;
    static constexpr float ResultsAfterLastShot = 1.5f;

    eng::Ref<eng::Button> stopBtn;
    eng::Ref<eng::Button> playAgain;
    eng::Ref<eng::Button> closeGame;
    eng::Ref<eng::Text> roundTxt;
    eng::Ref<eng::Text> shotsCount;
    eng::Ref<eng::Text> hitTxt;
    eng::Ref<eng::Text> hitCount;
    eng::Ref<eng::ParticleImage> pinsParticle;
    eng::Ref<eng::Image> fillbar;
    eng::Ref<eng::SceneObject> fillIcon;
    eng::Ref<eng::SceneObject> startTxt;
    eng::Ref<eng::SceneObject> resultsParent;
    std::vector<eng::Ref<eng::SceneObject>> stars;
    int shotsPerRound = 2;
    float maxScore = 50.f;
    float achievedScore = 0.f;
    bool fillComplete = false;

    /// Result stars for `achieved` of `max` pins: the whole part of three times the share, at most
    /// `starCount`.
    static int StarsFor(float achieved, float max, int starCount);

    void UpdateStats(int score, int remainingShots, int round);
    void DisableGuidelines();
    void ShowResults();
    void OnClickStop();
    void OnClickReplay();
    void OnClickExit();
    void ClosePanel();

    static void Reflect(eng::FieldTable<UI_BowlingArena>& f);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void HookGame(bool attach);

    bool _wired = false;
    bool _closed = false;
    bool _guidelinesShown = true;
};

}  // namespace game::bowling
