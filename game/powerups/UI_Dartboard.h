#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiEvent.h"

namespace eng {
class Button;
class Text;
class Transform;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class DartAccuracy;
class Score;

/// The dartboard panel: the throwing view (accuracy bar, score bar, darts thrown) and, after the last
/// dart, the results with the best total; leaving from the results or playing on pays total / 20.
class UI_Dartboard : public eng::Behaviour {
public:
    static inline const char* const BestScoreKey = "Dartboard_BestScore";
    static constexpr float kResultsDelay = 1.75f;
    static constexpr int kScorePerCoin = 20;

    eng::Ref<eng::SceneObject> _gameplay;
    eng::Ref<eng::SceneObject> _result;
    eng::Ref<Score> _score;
    eng::Ref<DartAccuracy> _accuracy;
    eng::Ref<eng::Text> _dartCount;
    eng::Ref<eng::Button> _stopGameplayButton;
    eng::Ref<eng::Button> _throwButton;
    eng::Ref<eng::Button> _playOnButton;
    eng::Ref<eng::Button> _stopResultButton;
    eng::Ref<eng::Button> _resumeButton;
    eng::Ref<eng::Transform> _perfectLabel;
    eng::Ref<eng::Text> _scoreText;
    eng::Ref<eng::Text> _cashText;
    eng::Ref<eng::Text> _perfectDartsText;
    eng::Ref<eng::Text> _bestScoreText;
    eng::UiEvent<> OnStopMinigame;
    eng::UiEvent<> OnThrowDart;
    int _totalDarts = 5;
    int _thrownDarts = 0;
    int _perfectDarts = 0;

    void Init();
    void StartAccuracyAnim();
    /// Adds `score` to the total.
    void UpdateScore(int score);
    void DisplayPerfectLabel();
    /// Raise the two lists without the buttons' checks, for the template's own bindings.
    void ThrowDart() { OnThrowDart.Invoke(); }
    void StopDartMinigame() { OnStopMinigame.Invoke(); }

    void OnClick_ThrowDart();
    void OnClick_StopGameplay();
    void OnClick_StopResult();
    void OnClick_PlayOn();
    void ShowResult();
    int total() const;

    static void Reflect(eng::FieldTable<UI_Dartboard>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Pay();
    void Leave();

    bool _leaving = false;
};

}  // namespace game
