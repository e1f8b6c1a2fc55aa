#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/rewards/PanelOffers.h"

namespace eng {
class Button;
class CanvasGroup;
class Image;
class Text;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// The artwork of one badge level of the end-of-day meter.
struct BadgeData {
    std::string badgeUnfilledSprite;
    std::string badgeFilledSprite;
    static void Reflect(eng::FieldTable<BadgeData>& f);
};

/// The end-of-day panel: pays the day's coins and starts the next day (Next behind an interstitial,
/// or double coins behind a rewarded video), or leaves for the main menu or a replay of the day, and
/// fills the badge meter by one step per finished day.
class UI_LevelComplete : public eng::Behaviour {
public:
    static constexpr int DayReward = 50;
    static constexpr float BadgeStep = 0.51f;
    static constexpr const char* BadgeLevelKey = "CurrentBadgeLvl";
    static constexpr const char* BadgePercentKey = "currentBadgePercent";
    static constexpr int MainMenuScene = 2;
    static constexpr int GameplayScene = 3;

    eng::Ref<eng::Text> gemsCount;
    eng::Ref<eng::Button> homeBtn, retryBtn, nextBtn, radBtn2x, nextBtnRemote, radBtn2xRemote;
    eng::Ref<eng::SceneObject> defaultBtnSeq, remoteBtnSeq;
    std::string remoteSeqKey = "CompleteSeq";
    eng::Ref<eng::CanvasGroup> canvasGroup;
    int _rewardAmount = 0;
    eng::Ref<eng::Image> badgeUnfilledImaged, badgefilledImaged;
    /// Seconds of the badge fill and of its pulse.
    float fillIncrease = 0.5f;
    std::vector<BadgeData> badgesData;
    PanelOffers offers;

    void Init(int cash);
    void OnNextButtonClick();
    void On2xRewardClick();
    void On2xRewardReceived();
    void OnHomeButtonClick();
    void OnRetryButtonClick();
    void OnClickShopBtn();
    void OnClickCustomizationBtn();
    void DisableButtons();
    void RewardUser();
    /// True once an exit was taken; the panel pays and starts the next day only on the first.
    bool hasExited() const { return _exited; }

    static void Reflect(eng::FieldTable<UI_LevelComplete>& f);

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void BindButtons(bool on);
    void PickButtonRow();
    void StartBadgeMeter();
    void BindOffers();
    /// The first exit wins; every later one is ignored.
    bool BeginExit();
    void PayAndClose(int amount);
    bool _exited = false;
};

}  // namespace game
