/*
 * Runs the end-of-day panel from reward display to exit. Awake binds the buttons, shows the
 * reward, advances the badge meter, hooks up the offers and picks one of two button rows. Next, a
 * completed offer and the doubled reward pay the cash and start the next day, while Home and Retry
 * load a scene without paying. These exits all pass through BeginExit, so one panel pays at most
 * once. OnDisable then undoes the pause, the hidden banner and the listeners.
 */
#include "game/screens/UI_LevelComplete.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneManager.h"
#include "engine/sdk/GameAnalyticsSdk.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/framework/EventManager.h"
#include "game/framework/GameManager.h"
#include "game/framework/RemoteValue.h"
#include "game/framework/UIPanel.h"
#include "game/progression/DayManager.h"
#include "game/services/MenuAds.h"
#include "game/services/ZelkCoreSDK.h"
#include "game/services/ZelkCoreWrapper.h"

namespace game {

namespace {

void PlaySound(SoundEffect effect, float volume) {
    EventManager::Sounds::PlaySoundOneShotEnum.RaiseIfHeard(effect, volume);
}

void SetInteractable(const eng::Ref<eng::Button>& button, bool on) {
    if (eng::Button* b = button.Get()) b->SetInteractable(on);
}

}  // namespace

void UI_LevelComplete::Awake() {
    BindButtons(true);
    Init(DayReward);
    BindOffers();
    PickButtonRow();
}

void UI_LevelComplete::BindOffers() {
    offers.SetOffers(offers.customizationItems, offers.customizationOffers);
    eng::Ref<UI_LevelComplete> self(this);
    // The first callback only locks the panel; the second takes the exit, pays and starts the day.
    // Because it goes through BeginExit, an offer that finishes after another exit was taken pays
    // nothing.
    offers.SetListeners(*this, &UI_LevelComplete::offers,
                        {[self] {
                             // One granted offer pays the day: the other cards go off with the buttons.
                             if (UI_LevelComplete* panel = self.Get()) {
                                 panel->DisableButtons();
                                 panel->offers.DisableOffers();
                             }
                         },
                         [self] {
                             UI_LevelComplete* panel = self.Get();
                             if (!panel || !panel->BeginExit()) return;
                             panel->RewardUser();
                             EventManager::Day::StartDay.RaiseIfHeard();
                         }});
}

void UI_LevelComplete::OnDisable() {
    // A panel with a UIPanel component reports its own closing; without one the close event is
    // raised directly, so the closing is announced either way.
    if (UIPanel* panel = gameObject().GetComponent<UIPanel>())
        panel->ReportClose();
    else
        EventManager::UI::OnUIClose.RaiseIfHeard();
    // The HUD's handlers refuse presses while this flag is set, so clearing it lets them work
    // again.
    GameManager::isDayCompleted = false;
    if (ZelkCoreWrapper* ads = ZelkCoreWrapper::Instance()) ads->UnHideBannerAd();
    EventManager::Game::ResumeTimeScale.RaiseIfHeard();
    offers.ClearOffers();
    BindButtons(false);
}

void UI_LevelComplete::BindButtons(bool on) {
    // Serves both binding and unbinding, so the two lists of buttons cannot drift apart. Missing
    // buttons are skipped, which allows a layout with just one row.
    auto bind = [this, on](const eng::Ref<eng::Button>& ref, void (UI_LevelComplete::*handler)()) {
        eng::Button* b = ref.Get();
        if (!b) return;
        if (on)
            b->onClick.AddListener(this, handler);
        else
            b->onClick.RemoveListeners(this);
    };
    bind(homeBtn, &UI_LevelComplete::OnHomeButtonClick);
    bind(retryBtn, &UI_LevelComplete::OnRetryButtonClick);
    bind(nextBtn, &UI_LevelComplete::OnNextButtonClick);
    bind(nextBtnRemote, &UI_LevelComplete::OnNextButtonClick);
    bind(radBtn2x, &UI_LevelComplete::On2xRewardClick);
    bind(radBtn2xRemote, &UI_LevelComplete::On2xRewardClick);
}

void UI_LevelComplete::Init(int cash) {
    StartBadgeMeter();
    EventManager::Sounds::PauseMusic.RaiseIfHeard();
    PlaySound(SoundEffect::LevelComplete, 1.f);
    // Kept for the later payment: with DayReward at 50 the text reads "$50", Next pays 50 and the
    // doubled reward pays 100.
    _rewardAmount = cash;
    if (eng::Text* t = gemsCount.Get()) t->SetText("$" + std::to_string(_rewardAmount));
    // Time stops while the panel is up, so the meter's tweens call SetUpdate(true) to keep moving.
    // OnDisable resumes it.
    EventManager::Game::PauseTimeScale.RaiseIfHeard();
    if (ZelkCoreWrapper* ads = ZelkCoreWrapper::Instance()) ads->HideBannerAd();
}

void UI_LevelComplete::PickButtonRow() {
    // A missing setting reads as "0", and text that gives no number also counts as 0, so both
    // choose the default row. Any other number, such as "1", chooses the remote row. Exactly one
    // of the two is active afterwards.
    const std::string text = eng::sdk::GameAnalyticsSdk::GetRemoteConfigsValueAsString(remoteSeqKey, "0");
    const bool remoteRow = RemoteValue::ParseInt(text).value_or(0) != 0;
    if (eng::SceneObject* row = remoteBtnSeq.Get()) row->SetActive(remoteRow);
    if (eng::SceneObject* row = defaultBtnSeq.Get()) row->SetActive(!remoteRow);
}

// The step is saved at once, so a panel left before its fill ends still counts the day; only the
// meter's display waits for the animation.
void UI_LevelComplete::StartBadgeMeter() {
    int level = std::max(0, eng::Preferences::GetInt(BadgeLevelKey, 0));
    const float from = eng::Preferences::GetFloat(BadgePercentKey, 0.f);
    const float end = from + BadgeStep;
    eng::Image* filled = badgefilledImaged.Get();
    eng::Image* outline = badgeUnfilledImaged.Get();
    if (badgesData.empty()) {
        eng::Log::Error("{}: badgesData is empty; the badge meter is hidden", transform().Path());
        if (filled) filled->gameObject().SetActive(false);
        if (outline) outline->gameObject().SetActive(false);
    } else {
        // The saved level can run past the artwork, since a level-up on the last badge stores one
        // more. With three badges a stored 3 is brought back to index 2, so the last badge
        // repeats. With no badges the level is left unclamped and the step is still saved.
        level = std::min(level, static_cast<int>(badgesData.size()) - 1);
    }
    // With a step of 0.51 a level takes two days: the first goes from 0 to 0.51 and saves that,
    // the second reaches 1.02, passes 1 and saves the next level with 0 percent. The excess 0.02
    // is dropped, and reaching exactly 1 would not yet level up.
    const bool levelUp = end > 1.f;
    if (levelUp) {
        eng::Preferences::SetInt(BadgeLevelKey, level + 1);
        eng::Preferences::SetFloat(BadgePercentKey, 0.f);
    } else {
        eng::Preferences::SetFloat(BadgePercentKey, end);
    }
    if (badgesData.empty() || !filled || !outline) return;

    const BadgeData& badge = badgesData[static_cast<size_t>(level)];
    filled->SetSpriteName(badge.badgeFilledSprite);
    outline->SetSpriteName(badge.badgeUnfilledSprite);
    // Starts from the value before today's step, so the animation shows the gain rather than the
    // saved result.
    filled->SetFillAmount(from);
    eng::Transform& grow = outline->transform();
    grow.SetLocalScale(eng::Vector3(0.f, 0.f, 0.f));
    // The outline waits 1.5 seconds and grows for 0.5, so it rests at 1.1 by second 2, ahead of
    // the pulse at 2.5. The pulse reads the current scale and adds 0.4, giving 1.5, and the last
    // step takes 0.4 off again. Changing these times can make the pulse start from a half-grown
    // outline.
    eng::DOScale(grow, 1.1f, 0.5f).SetDelay(1.5f).SetEase(eng::Ease::OutQuad).SetUpdate(true);
    const float pulse = fillIncrease;
    // The chain runs for several seconds and the panel may close meanwhile, so each delayed step
    // looks the images up again and stops if they are gone.
    eng::Ref<eng::Image> fillRef(filled), outlineRef(outline);
    eng::Tween::DelayedCall(2.5f, [fillRef, outlineRef, end, pulse, levelUp] {
        eng::Image* fill = fillRef.Get();
        eng::Image* rim = outlineRef.Get();
        if (!fill || !rim) return;
        eng::DOScale(rim->transform(), rim->transform().localScale().x + 0.4f, pulse)
            .SetEase(eng::Ease::OutQuad)
            .SetUpdate(true);
        eng::DOFillAmount(*fill, end, pulse)
            .SetEase(eng::Ease::Linear)
            .SetUpdate(true)
            .OnComplete([outlineRef, pulse, levelUp] {
                if (levelUp) PlaySound(SoundEffect::Success2, 0.8f);
                // A level-up holds the enlarged badge half a second longer, in step with its
                // sound.
                eng::Tween::DelayedCall(levelUp ? 1.5f : 1.f, [outlineRef, pulse] {
                    eng::Image* shrink = outlineRef.Get();
                    if (!shrink) return;
                    eng::DOScale(shrink->transform(), shrink->transform().localScale().x - 0.4f, pulse)
                        .SetUpdate(true);
                });
            });
    });
}

bool UI_LevelComplete::BeginExit() {
    // The flag is never cleared, so a panel grants one exit in its lifetime. Handlers call this
    // before they log, pay or change saved data.
    if (_exited) return false;
    _exited = true;
    return true;
}

void UI_LevelComplete::DisableButtons() {
    for (const auto* ref : {&homeBtn, &retryBtn, &nextBtn, &radBtn2x, &nextBtnRemote, &radBtn2xRemote})
        SetInteractable(*ref, false);
    // Switching the group off also covers controls inside it that are not among the six buttons
    // above.
    if (eng::CanvasGroup* group = canvasGroup.Get()) group->interactable = false;
}

void UI_LevelComplete::PayAndClose(int amount) {
    // Integer halves of the screen size: a width of 1081 gives 540. The point is passed along with
    // the counter's transform, which is null when nobody answers the request.
    const eng::Vector3 centre(static_cast<float>(eng::Screen::width() / 2),
                              static_cast<float>(eng::Screen::height() / 2), 0.f);
    eng::Transform* counter = EventManager::UI::GetCashTransform.Raise().value_or(nullptr);
    EventManager::Economy::AddCash.RaiseIfHeard(amount, centre, counter, CanvasType::Overlay);
    // Closing comes last because it can run OnDisable and end the panel.
    UIPanel::CloseOrDestroy(gameObject());
}

// Pays and closes but neither takes the exit nor starts the day; callers do the first before and
// the second after.
void UI_LevelComplete::RewardUser() {
    EventManager::Sounds::ResumeMusic.RaiseIfHeard();
    PlaySound(SoundEffect::GemsButtonClick, 1.f);
    PayAndClose(_rewardAmount);
}

void UI_LevelComplete::OnNextButtonClick() {
    if (!BeginExit()) return;
    ZelkCoreSDK::LogDesignEvent("Gameplay:UI:LevelComplete:Next:Click");
    // Once an offer has been rewarded, Next skips the interstitial and pays directly.
    if (offers.isRewarded) {
        DisableButtons();
        RewardUser();
        EventManager::Day::StartDay.RaiseIfHeard();
        return;
    }
    eng::Ref<UI_LevelComplete> self(this);
    MenuAds::ShowInterstitial(
        [self] {
            // A panel gone with its scene while the ad was up has no day left to start.
            UI_LevelComplete* panel = self.Get();
            if (!panel) return;
            panel->RewardUser();
            EventManager::Day::StartDay.RaiseIfHeard();
        },
        "NextLevel");
    DisableButtons();
}

void UI_LevelComplete::On2xRewardClick() {
    // Only reads the flag and does not take the exit: a video that brings no reward must leave
    // Next usable for the single amount. The two doubling buttons go off at the first press, so
    // there is one try per panel.
    if (_exited) return;
    ZelkCoreSDK::LogDesignEvent("Gameplay:UI:LevelComplete:2xReward:Click");
    SetInteractable(radBtn2x, false);
    SetInteractable(radBtn2xRemote, false);
    ZelkCoreWrapper* ads = ZelkCoreWrapper::Instance();
    if (!ads) {
        eng::Log::Warning("{}: no ads facade; the doubled reward is not offered", transform().Path());
        return;
    }
    eng::Ref<UI_LevelComplete> self(this);
    ads->ShowRewardedVideo(
        [self] {
            if (UI_LevelComplete* panel = self.Get()) panel->On2xRewardReceived();
        },
        {}, "LevelComplete2x");
}

void UI_LevelComplete::On2xRewardReceived() {
    // The exit is taken here, when the reward arrives. If the player has left through Next during
    // the video, this returns and the day is not paid twice.
    if (!BeginExit()) return;
    DisableButtons();
    ZelkCoreSDK::LogDesignEvent("Gameplay:UI:LevelComplete:2xReward:Claim");
    EventManager::Sounds::ResumeMusic.RaiseIfHeard();
    PlaySound(SoundEffect::GemsButtonClick, 1.f);
    EventManager::Day::StartDay.RaiseIfHeard();
    PayAndClose(_rewardAmount * 2);
}

void UI_LevelComplete::OnHomeButtonClick() {
    if (!BeginExit()) return;
    ZelkCoreSDK::LogDesignEvent("Gameplay:UI:LevelComplete:Home:Click");
    // The callback captures nothing from the panel, so the menu loads even if the panel has gone
    // by the time it runs.
    MenuAds::ShowInterstitial(
        [] {
            eng::SceneManager::LoadSceneAsync(MainMenuScene);
            PlaySound(SoundEffect::UI_Click, 1.f);
        },
        "OnClickHome");
    DisableButtons();
}

void UI_LevelComplete::OnRetryButtonClick() {
    // Taking the exit before the saved day is touched keeps a double press from stepping back two
    // days: a saved 5 becomes 4 once.
    if (!BeginExit()) return;
    ZelkCoreSDK::LogDesignEvent("Gameplay:UI:LevelComplete:Retry:Click");
    // Undoes the advance saved when the day finished, so the same day plays again.
    const char* key = DayManager::kCurrentDayKey;
    eng::Preferences::SetInt(key, eng::Preferences::GetInt(key, 0) - 1);
    MenuAds::ShowInterstitial(
        [] {
            PlaySound(SoundEffect::UI_Click, 1.f);
            eng::SceneManager::LoadSceneAsync(GameplayScene);
        },
        "OnClickRetry");
    DisableButtons();
}

void UI_LevelComplete::OnClickShopBtn() {
    // Opens another panel without taking the exit, so this one can still pay afterwards.
    EventManager::UI::OpenPanel.Raise(UIPanels::UI_Shop, CanvasType::ScreenSpace);
}

void UI_LevelComplete::OnClickCustomizationBtn() {
    EventManager::UI::OpenPanel.Raise(UIPanels::UI_Customization, CanvasType::ScreenSpace);
}

void BadgeData::Reflect(eng::FieldTable<BadgeData>& f) {
    f.Add("badgeUnfilledSprite", &BadgeData::badgeUnfilledSprite)
        .Add("badgeFilledSprite", &BadgeData::badgeFilledSprite);
}

void UI_LevelComplete::Reflect(eng::FieldTable<UI_LevelComplete>& f) {
    // The defaults given for remoteSeqKey and fillIncrease repeat the initialisers in the class;
    // change both together. The reward amount and exit flag are runtime state and are left out.
    f.Add("gemsCount", &UI_LevelComplete::gemsCount)
        .Add("homeBtn", &UI_LevelComplete::homeBtn)
        .Add("retryBtn", &UI_LevelComplete::retryBtn)
        .Add("nextBtn", &UI_LevelComplete::nextBtn)
        .Add("radBtn2x", &UI_LevelComplete::radBtn2x)
        .Add("nextBtnRemote", &UI_LevelComplete::nextBtnRemote)
        .Add("radBtn2xRemote", &UI_LevelComplete::radBtn2xRemote)
        .Add("defaultBtnSeq", &UI_LevelComplete::defaultBtnSeq)
        .Add("remoteBtnSeq", &UI_LevelComplete::remoteBtnSeq)
        .Add("remoteSeqKey", &UI_LevelComplete::remoteSeqKey, std::string("CompleteSeq"))
        .Add("canvasGroup", &UI_LevelComplete::canvasGroup)
        .Add("badgeUnfilledImaged", &UI_LevelComplete::badgeUnfilledImaged)
        .Add("badgefilledImaged", &UI_LevelComplete::badgefilledImaged)
        .Add("fillIncrease", &UI_LevelComplete::fillIncrease, 0.5f)
        .Add("badgesData", &UI_LevelComplete::badgesData)
        .Add("offers", &UI_LevelComplete::offers);
}

}  // namespace game
