#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace eng {
class Button;
class Camera;
class ParticleImage;
class Text;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class WhackAToyGame;
class WhackItem;

/// The whack-a-toy panel: score and shots, the miss caption, the results with the best score, and the
/// reward paid when the player leaves or plays again.
class UI_WhackAToy : public eng::Behaviour {
public:
    /// The results screen as the template lays it out.
    struct Results {
        eng::Ref<eng::SceneObject> overlay;
        eng::Ref<eng::Text> scoreTxt;
        eng::Ref<eng::Text> bestScoreTxt;
        eng::Ref<eng::Text> cashTxt;
        /// The new-best badge.
        eng::Ref<eng::SceneObject> highscore;
        eng::Ref<eng::Button> closeButton;
        eng::Ref<eng::Button> resumeButton;
        eng::Ref<eng::Button> replayButton;
        int cashReward = 0;

        /// Shows the score, the best score (saved when beaten) and the reward of `bonus` coins.
        void ShowResults(int score, int bonus);

        static void Reflect(eng::FieldTable<Results>& f);
    };

    static inline const char* const HighscoreKey = "WhackHighscore";

    eng::Ref<eng::Text> scoreText;
    eng::Ref<eng::Text> shotsText;
    eng::Ref<eng::Button> closeButton;
    eng::Ref<eng::SceneObject> missText;
    eng::Ref<eng::ParticleImage> scoreParticle;
    Results results;

    void Init(WhackAToyGame* game);
    void UpdateStats();
    void OnItemWhack(WhackItem* item);
    void OnWhackMiss();
    /// Pays the reward and puts the board away.
    void ClosePanel();
    void OnClickReplay();
    bool resultsShown() const { return _resultsShown; }

    static void Reflect(eng::FieldTable<UI_WhackAToy>& f);

protected:
    void OnDisable() override;

private:
    void Payout();
    void RewardUser();
    void ShowResultsNow();
    /// Reports the panel's close and removes it.
    void Leave();

    eng::Ref<WhackAToyGame> _game;
    eng::Ref<eng::Camera> cam;
    bool _initialised = false;
    // One results screen per game, however many misses arrive after the last shot.
    bool _resultsDue = false;
    bool _resultsShown = false;
    bool _leaving = false;
};

}  // namespace game
