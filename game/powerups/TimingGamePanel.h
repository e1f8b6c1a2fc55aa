#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/framework/PowerupType.h"

namespace eng {
class Button;
class Image;
class ParticleImage;
class Text;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// What the pinata and baseball panels share: the start, hit and stop buttons, the cheer label, the
/// points bar that follows the score 1.5 s behind and its full-bar star, the star results, and the
/// 5 coins paid on leaving by exit or replay. A panel says which hooks its buttons raise.
class TimingGamePanel : public eng::Behaviour {
public:
    static constexpr int PlayCoins = 5;

    eng::Ref<eng::Button> startBtn;
    eng::Ref<eng::Button> hitButton;
    eng::Ref<eng::Button> stopBtn;
    eng::Ref<eng::Text> hitTxt;
    eng::Ref<eng::Image> fillbar;
    eng::Ref<eng::SceneObject> fillStar;
    eng::Ref<eng::ParticleImage> particles;
    eng::Ref<eng::SceneObject> resultsParent;
    std::vector<eng::Ref<eng::SceneObject>> stars;
    eng::Ref<eng::Button> playAgain;
    eng::Ref<eng::Button> closeGame;
    float maxScore = 6.f;
    float achievedScore = 0.f;
    bool fillComplete = false;

    /// Stars for a bar as displayed: the whole part of fill × 3.
    static int StarsFor(float fill);

    void OnClickStart();
    void Hit();
    void OnClickStop();
    void OnClickExit();
    void OnClickReplay();
    void ShowResults();
    /// Reports the close, pays the play coins with their resource event, and removes the panel.
    void ClosePanel();
    bool resultsShown() const { return _resultsShown; }

    static void Reflect(eng::FieldTable<TimingGamePanel>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;

    /// A point scored with its cheer label: the label pops, and the bar follows 1.5 s later.
    void CountPoint(const std::string& label);
    /// Moves the bar to the score now (no delay); the full bar runs its sequence once.
    void FollowScore();
    /// Raised when the bar fills: the game stops, the buttons lock and the results come 1 s later.
    void OnBarFull();

    virtual void RaiseHitClicked() = 0;
    virtual void RaiseStop() = 0;
    virtual void RaiseClose() = 0;
    virtual PowerupType replayType() const = 0;
    virtual const char* payoutItem() const = 0;
    /// The panel's own hook handlers.
    virtual void HookGame(bool attach) = 0;
    /// What a panel adds to its results screen.
    virtual void OnResultsShown() {}

private:
    bool _wired = false;
    bool _resultsShown = false;
    bool _closed = false;
};

}  // namespace game
