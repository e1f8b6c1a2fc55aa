#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace eng {
class AudioClip;
class Button;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// The table-tennis panel: a row of five stars for the player's points, shaken at a lost point, the stop
/// button, and the star results whose exit or replay pays 5 coins.
class UI_TableTennis : public eng::Behaviour {
public:
    static constexpr int PlayCoins = 5;
    static constexpr float ResultsAfterFullMatch = 1.5f;

    eng::Ref<eng::Button> stopBtn;
    eng::Ref<eng::Transform> starsParent;
    std::vector<eng::Ref<eng::SceneObject>> scoreStars;
    std::shared_ptr<eng::AudioClip> missSound;
    eng::Ref<eng::SceneObject> resultsParent;
    std::vector<eng::Ref<eng::SceneObject>> stars;
    eng::Ref<eng::Button> playAgain;
    eng::Ref<eng::Button> closeGame;
    float achievedScore = 0.f;
    float maxScore = 5.f;

    /// Result stars for `achieved` of `max` points: the whole part of the share times 3.
    static int StarsFor(float achieved, float max);

    void AddPoint();
    void SubtractPoint();
    void UpdateStats();
    void OnClickStop();
    void ShowResults();
    void OnClickExit();
    void OnClickReplay();
    /// Reports the close, pays the play coins with their resource event, and removes the panel.
    void ClosePanel();

    static void Reflect(eng::FieldTable<UI_TableTennis>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void HookGame(bool attach);

    bool _wired = false;
    bool _closed = false;
};

}  // namespace game
