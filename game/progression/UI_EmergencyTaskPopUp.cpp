/*
 * Presents an emergency offer that ends in one of three ways: accept, give up or time running out.
 * Each goes through BeginExit, which lets only the first one continue, and clears
 * EmergencyTaskManager::isEmergencyTaskActive. Accepting runs the stored action and closes; the
 * other two go through SkipAd, which may put an interstitial before the close. Close reports to
 * the panel system and slides the window away, and the object is destroyed when the slide ends.
 * The game pause asked for in OnEnable lasts until OnDisable.
 */
#include "game/progression/UI_EmergencyTaskPopUp.h"

#include "engine/core/Format.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/time/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/framework/EventManager.h"
#include "game/framework/UIPanel.h"
#include "game/progression/EmergencyTaskData.h"
#include "game/progression/EmergencyTaskManager.h"
#include "game/services/MenuAds.h"
#include "game/services/ZelkCoreSDK.h"
#include "game/services/ZelkCoreWrapper.h"

namespace game {

namespace {
// Only the opening colour tag; each text built with it has to add the closing tag itself.
constexpr const char* kOrange = "<color=#E65001>";
}  // namespace

void UI_EmergencyTaskPopUp::OnEnable() {
    if (eng::Button* b = giveUpButton.Get())
        b->onClick.AddListener(this, &UI_EmergencyTaskPopUp::OnClickGiveUp);
    if (eng::Button* b = acceptButton.Get())
        b->onClick.AddListener(this, &UI_EmergencyTaskPopUp::OnClickAccept);
    // Real-time ticks are used because the next line asks for the game to be paused, and the offer
    // must still run out.
    EventManager::Timer::OnTickRealTime.Attach(this, &UI_EmergencyTaskPopUp::OnTickRealTime);
    EventManager::Game::PauseTimeScale.RaiseIfHeard();
    ZelkCoreSDK::LogDesignEvent("Gameplay:UI:EmergencyTask:Open");
}

void UI_EmergencyTaskPopUp::OnDisable() {
    if (eng::Button* b = giveUpButton.Get()) b->onClick.RemoveListeners(this);
    if (eng::Button* b = acceptButton.Get()) b->onClick.RemoveListeners(this);
    EventManager::Timer::OnTickRealTime.Detach(this, &UI_EmergencyTaskPopUp::OnTickRealTime);
    ZelkCoreSDK::LogDesignEvent("Gameplay:UI:EmergencyTask:Close");
    // A popup destroyed without its close (the scene ends) still gives its count back first.
    if (UIPanel* panel = gameObject().GetComponent<UIPanel>()) panel->ReportClose();
    EventManager::Game::ResumeTimeScale.RaiseIfHeard();
}

void UI_EmergencyTaskPopUp::Init(std::shared_ptr<EmergencyTaskData> data,
                                 std::function<void()> acceptAction) {
    EventManager::Sounds::PlaySoundOneShotEnum.RaiseIfHeard(SoundEffect::EmergencyTask, 1.f);
    _emergencyData = std::move(data);
    _acceptAction = std::move(acceptAction);
    // Without data the labels and portrait stay as they are, but the accept action is stored and
    // the buttons and countdown still work.
    if (!_emergencyData) return;
    if (eng::Text* t = taskDescription.Get())
        t->SetText(std::string(kOrange) + "Task:</color> " + _emergencyData->taskDescription);
    if (eng::Text* t = rewardDescription.Get())
        t->SetText(eng::Format("{0}Reward:</color> {1} coins", kOrange, _emergencyData->cashReward));
    // Shows the full time at once, since the first tick already takes a second off.
    if (eng::Text* t = remainTimer.Get()) t->SetText(eng::Format("{0}s", countDownTimer));
    // Stays null for a character other than these two, and the image then keeps its present
    // sprite, as it does when the sprite name is empty.
    const std::string* portrait = nullptr;
    if (_emergencyData->character == TaskCharacter::Receptionist) portrait = &receptionistSprite;
    if (_emergencyData->character == TaskCharacter::Principal) portrait = &principalSprite;
    if (portrait && !portrait->empty())
        if (eng::Image* img = characterImg.Get()) img->SetSprite(eng::Sprite::Load(*portrait));
}

void UI_EmergencyTaskPopUp::OnTickRealTime() {
    // Once an exit has begun the countdown stands still, so it cannot expire behind an ad or
    // during the closing slide.
    if (countDownTimer < 0 || _closing) return;
    --countDownTimer;
    if (eng::Text* t = remainTimer.Get()) t->SetText(eng::Format("{0}s", std::max(countDownTimer, 0)));
    // From 10, ten ticks bring the count to 0 with "0s" on screen, and the eleventh makes it -1
    // and ends the offer. The text is clamped, so -1 is not displayed.
    if (countDownTimer >= 0 || !BeginExit()) return;
    EmergencyTaskManager::isEmergencyTaskActive = false;
    ZelkCoreSDK::LogDesignEvent("Gameplay:UI:EmergencyTask:TimeUp");
    EventManager::Sounds::PlaySoundOneShotEnum.RaiseIfHeard(SoundEffect::Swoosh, 1.f);
    SkipAd();
}

void UI_EmergencyTaskPopUp::OnClickGiveUp() {
    // BeginExit comes before the log event and the sound, so a press that arrives too late leaves
    // no trace of either.
    if (!BeginExit()) return;
    ZelkCoreSDK::LogDesignEvent("Gameplay:UI:EmergencyTask:GiveUp");
    EmergencyTaskManager::isEmergencyTaskActive = false;
    EventManager::Sounds::PlaySoundOneShotEnum.RaiseIfHeard(SoundEffect::UI_Click, 1.f);
    SkipAd();
}

void UI_EmergencyTaskPopUp::OnClickAccept() {
    if (!BeginExit()) return;
    ZelkCoreSDK::LogDesignEvent("Gameplay:UI:EmergencyTask:Accept");
    EventManager::Sounds::PlaySoundOneShotEnum.RaiseIfHeard(SoundEffect::UI_Click, 1.f);
    // Cleared before the accept action runs, so that a value the action gives the flag is not
    // overwritten.
    EmergencyTaskManager::isEmergencyTaskActive = false;
    if (_acceptAction) _acceptAction();
    Close();
}

// The first exit wins: the buttons go dead at once, so a second press, or the countdown running
// out while an ad is up, cannot close the popup again.
bool UI_EmergencyTaskPopUp::BeginExit() {
    if (_closing) return false;
    _closing = true;
    if (eng::Button* b = giveUpButton.Get()) b->SetInteractable(false);
    if (eng::Button* b = acceptButton.Get()) b->SetInteractable(false);
    return true;
}

void UI_EmergencyTaskPopUp::SkipAd() {
    ZelkCoreWrapper* wrapper = ZelkCoreWrapper::Instance();
    // When nobody answers the question it counts as no, and the popup closes without an ad.
    if (wrapper && MenuAds::IsAggressiveAdReady.Raise().value_or(false)) {
        eng::Ref<UI_EmergencyTaskPopUp> self(this);
        wrapper->ShowInterstitial(
            [self] {
                // The popup stays up until the ad's callback arrives. It is reached through a Ref
                // because it may have been destroyed by then, for instance with its scene.
                if (UI_EmergencyTaskPopUp* p = self.Get()) p->Close();
            },
            SkipPlacement);
        return;
    }
    Close();
}

void UI_EmergencyTaskPopUp::Close() {
    // The close is reported before the slide starts, so the panel system does not wait for the
    // animation.
    if (UIPanel* panel = gameObject().GetComponent<UIPanel>())
        panel->ReportClose();
    else
        EventManager::UI::OnUIClose.RaiseIfHeard();
    if (eng::CanvasGroup* group = canvasGroup.Get()) group->interactable = false;
    eng::Ref<eng::SceneObject> root(&gameObject());
    eng::RectTransform* rect = popup.Get();
    // With no window to slide, the object is removed straight away; otherwise it would stay and
    // its OnDisable would not ask for the game to resume.
    if (!rect) {
        world().Destroy(root);
        return;
    }
    // The distance is relative to the window's present position: a height of 600 gives a move of
    // -800 in y, its own height and 200 more.
    const float drop = 200.f + rect->rect().height;
    eng::DOAnchorPosY(*rect, -drop, CloseSeconds)
        .SetRelative()
        .SetEase(eng::Ease::OutBack)
        .SetUpdate(true)
        .OnComplete([root] {
            if (eng::SceneObject* o = root.Get()) o->world().Destroy(o);
        });
}

// The third argument for countDownTimer repeats the initial value in the class, and the two should
// be changed together.
void UI_EmergencyTaskPopUp::Reflect(eng::FieldTable<UI_EmergencyTaskPopUp>& f) {
    f.Add("canvasGroup", &UI_EmergencyTaskPopUp::canvasGroup)
        .Add("popup", &UI_EmergencyTaskPopUp::popup)
        .Add("characterImg", &UI_EmergencyTaskPopUp::characterImg)
        .Add("taskDescription", &UI_EmergencyTaskPopUp::taskDescription)
        .Add("rewardDescription", &UI_EmergencyTaskPopUp::rewardDescription)
        .Add("remainTimer", &UI_EmergencyTaskPopUp::remainTimer)
        .Add("giveUpButton", &UI_EmergencyTaskPopUp::giveUpButton)
        .Add("acceptButton", &UI_EmergencyTaskPopUp::acceptButton)
        .Add("countDownTimer", &UI_EmergencyTaskPopUp::countDownTimer, 10)
        .Add("receptionistSprite", &UI_EmergencyTaskPopUp::receptionistSprite)
        .Add("principalSprite", &UI_EmergencyTaskPopUp::principalSprite);
}

}  // namespace game
