/*
 * Runs a popup that offers one power-up, drawn at random from the tasks unlocked for the saved
 * day, for coins or a rewarded video. Start picks the task through ShowTask and shows one of the
 * two buttons; both paths end in RewardUser, which schedules the power-up and closes the popup.
 * Two flags guard the exit: _closing makes further presses do nothing, and _closed marks that
 * destruction has been requested. OnEnable and OnDisable mirror each other for listeners, waypoint
 * indicators, the time scale and the offer strip.
 */
#include "game/rewards/UI_PopUp_QuickTask.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/WaypointIndicator.h"
#include "game/framework/EventManager.h"
#include "game/framework/SavedDay.h"
#include "game/framework/Toast.h"
#include "game/framework/UIPanel.h"
#include "game/framework/UserPrefs.h"
#include "game/rewards/AggressiveAdsManager.h"
#include "game/rewards/OfferGrant.h"
#include "game/services/MenuAds.h"
#include "game/services/ZelkCoreSDK.h"
#include "game/services/ZelkCoreWrapper.h"

namespace game {

// The third arguments here repeat as defaults what a task has when its data leaves a field out:
// buyable, free, unlocked from day 1 and without a power-up.
void QuickTask::Reflect(eng::FieldTable<QuickTask>& f) {
    f.Add("icon", &QuickTask::icon)
        .Add("heading", &QuickTask::heading)
        .Add("brief", &QuickTask::brief)
        .Add("isRad", &QuickTask::isRad, false)
        .Add("cost", &QuickTask::cost, 0)
        .Add("unlockLevel", &QuickTask::unlockLevel, 1)
        .Add("type", &QuickTask::type, PowerupType::None);
}

// Returns positions in the task list rather than tasks, in list order. The unlock day itself
// counts: with unlock levels 1, 3 and 5, day 3 gives {0, 1}. The result is empty when nothing is
// unlocked yet.
std::vector<size_t> QuickTaskList::Qualifying(int dayNumber) const {
    std::vector<size_t> found;
    for (size_t i = 0; i < tasks.size(); ++i)
        if (tasks[i].unlockLevel <= dayNumber) found.push_back(i);
    return found;
}

void QuickTaskList::Reflect(eng::FieldTable<QuickTaskList>& f) {
    f.Add("tasks", &QuickTaskList::tasks);
}

void UI_PopUp_QuickTask::OnEnable() {
    if (eng::Button* b = buyBtn.Get()) b->onClick.AddListener(this, &UI_PopUp_QuickTask::OnClickBuy);
    if (eng::Button* b = rAdBtn.Get()) b->onClick.AddListener(this, &UI_PopUp_QuickTask::OnClickRAd);
    if (eng::Button* b = closeBtn.Get()) b->onClick.AddListener(this, &UI_PopUp_QuickTask::OnClickClose);
    eng::WaypointIndicator::HideAll();
    EventManager::Game::PauseTimeScale.RaiseIfHeard();
    // The strip is handed its own lists before its listeners are attached; OnDisable ends with the
    // matching ClearOffers.
    offers.SetOffers(offers.customizationItems, offers.customizationOffers);
    offers.SetListeners(*this, &UI_PopUp_QuickTask::offers, {});
}

void UI_PopUp_QuickTask::Start() {
    if (eng::Button* b = closeBtn.Get()) {
        eng::Transform& t = b->transform();
        // The close button starts at zero size and grows after 2.2 s, reaching full size at 2.7 s.
        // SetUpdate(true) keeps the tween off the time scale, which OnEnable has asked to pause.
        t.SetLocalScale(eng::Vector3(0.f));
        eng::DOScale(t, 1.f, 0.5f).SetDelay(CloseButtonDelay).SetUpdate(true);
    }
    // This may already close the popup when no task qualifies, so nothing that relies on a
    // selection should follow it.
    ShowTask();
}

void UI_PopUp_QuickTask::OnDisable() {
    // The close is announced once either way: by the panel component when there is one, otherwise
    // by raising the event here.
    if (UIPanel* panel = gameObject().GetComponent<UIPanel>())
        panel->ReportClose();
    else
        EventManager::UI::OnUIClose.RaiseIfHeard();
    eng::WaypointIndicator::ShowAll();
    EventManager::Game::ResumeTimeScale.RaiseIfHeard();
    if (eng::Button* b = buyBtn.Get()) b->onClick.RemoveListeners(this);
    if (eng::Button* b = rAdBtn.Get()) b->onClick.RemoveListeners(this);
    if (eng::Button* b = closeBtn.Get()) b->onClick.RemoveListeners(this);
    offers.ClearOffers();
}

// Checks the index on each call, so -1, a missing list or a list that has become shorter gives
// null instead of a bad access.
const QuickTask* UI_PopUp_QuickTask::Selected() const {
    if (!tasks || selectedTask < 0 || static_cast<size_t>(selectedTask) >= tasks->tasks.size())
        return nullptr;
    return &tasks->tasks[static_cast<size_t>(selectedTask)];
}

void UI_PopUp_QuickTask::ShowTask() {
    ZelkCoreSDK::LogDesignEvent("Gameplay:UI:QuickTask:Show");
    EventManager::Sounds::PlaySoundOneShotEnum.RaiseIfHeard(SoundEffect::NewTask, 1.f);
    const std::vector<size_t> qualifying =
        tasks ? tasks->Qualifying(SavedDayNumber()) : std::vector<size_t>{};
    if (qualifying.empty()) {
        // An opener is to ask first; one that did not gets a popup that leaves again at once.
        eng::Log::Warning("{}: no quick task for day {}; the popup closes", transform().Path(),
                          SavedDayNumber());
        selectedTask = -1;
        ClosePanel();
        return;
    }
    // Draw picks a place among the qualifying entries, which is then mapped back to the full list:
    // with qualifying {0, 2}, a draw of 1 selects task 2. The guard above ensures that Draw is not
    // asked to choose from nothing.
    selectedTask = static_cast<int>(qualifying[OfferGrant::Draw(qualifying.size())]);
    const QuickTask& task = *Selected();
    if (eng::Image* icon = taskIcon.Get()) {
        icon->SetSpriteName(task.icon);
        icon->SetNativeSize();
    }
    if (eng::Text* t = headingTxt.Get()) t->SetText(task.heading);
    if (eng::Text* t = briefTxt.Get()) t->SetText(task.brief);
    // Exactly one of the two buttons is shown. Cash equal to the cost is enough; a task costing
    // 100 with 80 in the wallet falls back to the video, as does a task marked isRad whatever the
    // cash.
    const bool buyable = !task.isRad && UserPrefs::totalCash() >= task.cost;
    if (eng::Text* t = buyPrice.Get()) t->SetText(std::to_string(task.cost));
    if (eng::Button* b = buyBtn.Get()) b->gameObject().SetActive(buyable);
    if (eng::Button* b = rAdBtn.Get()) b->gameObject().SetActive(!buyable);
}

void UI_PopUp_QuickTask::OnClickBuy() {
    const QuickTask* task = Selected();
    if (_closing || !task) return;
    ZelkCoreSDK::LogDesignEvent("Gameplay:UI:QuickTask:Buy:Click");
    // The wallet is read again at the press, because the button was chosen when the task was shown
    // and the total may have changed since.
    if (UserPrefs::totalCash() < task->cost) {
        if (Toast* toast = Toast::current()) toast->Show("Out Of Cash", 1.5f, false);
        return;
    }
    EventManager::Economy::ConsumeCash.RaiseIfHeard(task->cost, eng::Vector3(0.f), nullptr,
                                                    CanvasType::Overlay);
    RewardUser();
}

void UI_PopUp_QuickTask::OnClickRAd() {
    if (_closing || !Selected()) return;
    ZelkCoreSDK::LogDesignEvent("Gameplay:UI:QuickTask:Rewarded:Click");
    ZelkCoreWrapper* ads = ZelkCoreWrapper::Instance();
    if (!ads) {
        eng::Log::Warning("{}: no ads facade; the quick task is not offered", transform().Path());
        return;
    }
    // The callback can run after the popup has gone, so it holds a Ref and looks the popup up
    // again instead of keeping a raw pointer. A closed popup grants nothing and logs no claim.
    eng::Ref<UI_PopUp_QuickTask> self(this);
    ads->ShowRewardedVideo(
        [self] {
            UI_PopUp_QuickTask* popup = self.Get();
            if (!popup || popup->_closed) return;
            popup->RewardUser();
            ZelkCoreSDK::LogDesignEvent("Gameplay:UI:QuickTask:Rewarded:Claim");
        },
        {}, RewardedPlacement);
}

void UI_PopUp_QuickTask::RewardUser() {
    const QuickTask* task = Selected();
    if (!task) return;
    // Copied out so that the delayed call needs neither the popup nor the task list, as the popup
    // is closed before the 0.1 s are over.
    const PowerupType type = task->type;
    // The power-up takes the screen over, so it starts once this popup is gone.
    eng::Tween::DelayedCall(PowerupDelay,
                            [type] { EventManager::Powerups::OnPowerupStart.RaiseIfHeard(type); });
    ClosePanel();
}

void UI_PopUp_QuickTask::OnClickClose() {
    if (_closing) return;
    // Set before the ad or the shrink begins, so that Buy, the video button and a second close
    // press are ignored while the popup is leaving.
    _closing = true;
    if (eng::CanvasGroup* group = panelCanvas.Get()) group->interactable = false;
    eng::Ref<UI_PopUp_QuickTask> self(this);
    auto close = [self] {
        if (UI_PopUp_QuickTask* p = self.Get()) p->ClosePanel();
    };
    // An unanswered query counts as not ready. With an interstitial the popup closes from the ad's
    // callback and skips the shrink; a strip flagged isRewarded skips the ad.
    if (AggressiveAdsManager::IsAggressiveAdReady.Raise().value_or(false) && !offers.isRewarded) {
        MenuAds::ShowInterstitial(close, SkipPlacement);
        return;
    }
    eng::Transform* body = container.Get();
    if (!body) {
        close();
        return;
    }
    eng::DOScale(*body, 0.f, CloseSeconds).SetUpdate(true).OnComplete(close);
}

// The single exit for all paths. Repeated calls return early, so a late tween or ad callback
// cannot destroy the object twice.
void UI_PopUp_QuickTask::ClosePanel() {
    if (_closed) return;
    if (gameObject().IsDestroying()) {
        eng::Log::Error("{}: closed while already going", transform().Path());
        return;
    }
    _closed = _closing = true;
    ZelkCoreSDK::LogDesignEvent("Gameplay:UI:QuickTask:Close:Click");
    world().Destroy(&gameObject());
}

// Binds the scene references and data by name. The selection and the two closing flags are left
// out, since they are runtime state.
void UI_PopUp_QuickTask::Reflect(eng::FieldTable<UI_PopUp_QuickTask>& f) {
    f.Add("headingTxt", &UI_PopUp_QuickTask::headingTxt)
        .Add("briefTxt", &UI_PopUp_QuickTask::briefTxt)
        .Add("taskIcon", &UI_PopUp_QuickTask::taskIcon)
        .Add("buyBtn", &UI_PopUp_QuickTask::buyBtn)
        .Add("buyPrice", &UI_PopUp_QuickTask::buyPrice)
        .Add("rAdBtn", &UI_PopUp_QuickTask::rAdBtn)
        .Add("closeBtn", &UI_PopUp_QuickTask::closeBtn)
        .Add("panelCanvas", &UI_PopUp_QuickTask::panelCanvas)
        .Add("container", &UI_PopUp_QuickTask::container)
        .Add("tasks", &UI_PopUp_QuickTask::tasks)
        .Add("offers", &UI_PopUp_QuickTask::offers);
}

}  // namespace game
