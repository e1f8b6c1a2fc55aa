#pragma once

#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/school/TouchLookAround.h"

namespace eng {
class Button;
class ParticleImage;
class ParticleSystem;
class Text;
class Transform;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class BalloonMiniGame;
class PopItem;

/// The balloon-shooter panel: the finger look within a small angle, the crosshair, the fire button with its
/// bullets and score, the prompts, and the results whose reward is paid on leaving or replaying.
class UI_BalloonGame : public eng::Behaviour {
public:
    /// The results screen as the template lays it out.
    struct Results {
        static constexpr int kPointsPerCoin = 5;

        eng::Ref<eng::SceneObject> overlay;
        eng::Ref<eng::Text> scoreTxt;
        eng::Ref<eng::Text> bestScoreTxt;
        eng::Ref<eng::Text> cashText;
        /// The new-best badge.
        eng::Ref<eng::SceneObject> highscore;
        eng::Ref<eng::Button> closeButton;
        eng::Ref<eng::Button> resumeBtn;
        eng::Ref<eng::Button> replayBtn;
        int cashReward = 0;

        static int RewardFor(int score) { return score / kPointsPerCoin; }
        /// Shows the score, the best score (saved when beaten) and the reward.
        void ShowResults(int score);

        static void Reflect(eng::FieldTable<Results>& f);
    };

    static inline const char* const HighscoreKey = "BalloonHighscore";
    static constexpr int kBullets = 6;
    static constexpr float kRange = 5.f;
    static constexpr float kResultsDelay = 2.f;
    static constexpr float kYawLimit = 30.f;
    static constexpr float kPitchLimit = 15.f;

    eng::Ref<eng::Transform> aim;
    eng::Ref<eng::Button> fireBtn;
    eng::Ref<eng::Button> closeBtn;
    eng::Ref<eng::Text> scoreTxt;
    eng::Ref<eng::Text> bulletsTxt;
    eng::Ref<eng::ParticleSystem> trail;
    eng::Ref<eng::ParticleImage> bulletParticle;
    eng::Ref<eng::ParticleImage> scoreParticle;
    eng::Ref<eng::SceneObject> shotPrompt;
    eng::Ref<eng::Text> promptTxt;
    Results results;
    bool gameEnded = false;
    int bulletsCount = 0;
    int earnedPoints = 0;
    TouchLookAround look;

    /// The prompt after a shot that leaves `bullets`: none while three or more are left.
    static std::optional<std::string> PromptFor(int bullets);

    /// The player faces the wheel: the look and the bullets are set up.
    void Init(BalloonMiniGame* game);
    void OnClickFire();
    void OnClickClose();
    void OnClickReplay();
    void OnItemPop(PopItem* item);
    void ShowPrompt(const std::string& text);

    bool initialized() const { return _initialized; }
    bool resultsShown() const { return _resultsShown; }

    static void Reflect(eng::FieldTable<UI_BalloonGame>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

private:
    void HookButtons(bool attach);
    void AddPoints(int value, PopItem& item);
    void AddBullets(int value, PopItem& item);
    void OnBlast();
    void ShowResultsLater(bool endGame);
    void ShowResultsNow();
    void EaseCrosshair();
    void Pay();
    void ClosePanel();

    eng::Ref<BalloonMiniGame> _game;
    bool _initialized = false;
    bool _resultsDue = false;
    bool _resultsShown = false;
    bool _leaving = false;
};

}  // namespace game
