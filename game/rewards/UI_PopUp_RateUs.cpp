/*
 * Runs the rating prompt, where each way out is a button press. Bind routes low stars to a
 * thank-you toast, higher stars and the rate button to the store page, and the close button to a
 * plain exit. Each handler first has to win Leave, so one press decides the outcome, and then
 * destroys the prompt. Waypoint indicators and the time scale are restored in OnDisable.
 */
#include "game/rewards/UI_PopUp_RateUs.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/WaypointIndicator.h"
#include "game/framework/Constants.h"
#include "game/framework/EventManager.h"
#include "game/framework/Toast.h"
#include "game/framework/UIPanel.h"
#include "game/framework/UserPrefs.h"
#include "game/services/ZelkCoreSDK.h"

namespace game {

namespace {
// The click sound shared by the three handlers, played after Leave has accepted the press, so
// ignored presses stay silent.
void Click() {
    EventManager::Sounds::PlaySoundOneShotEnum.RaiseIfHeard(SoundEffect::UI_Click, 1.f);
}
}  // namespace

void UI_PopUp_RateUs::OnEnable() {
    Bind(true);
    eng::WaypointIndicator::HideAll();
    ZelkCoreSDK::LogDesignEvent("Gameplay:UI:RateUs:Show");
    EventManager::Sounds::PlaySoundOneShotEnum.RaiseIfHeard(SoundEffect::PopupOpen, 1.f);
}

void UI_PopUp_RateUs::Start() {
    EventManager::Game::PauseTimeScale.RaiseIfHeard();
}

void UI_PopUp_RateUs::OnDisable() {
    // One close notice goes out in either case: through the panel component if present, otherwise
    // as the event itself.
    if (UIPanel* panel = gameObject().GetComponent<UIPanel>())
        panel->ReportClose();
    else
        EventManager::UI::OnUIClose.RaiseIfHeard();
    EventManager::Game::ResumeTimeScale.RaiseIfHeard();
    Bind(false);
    // The prompt hid the task indicators when it opened; nothing else would bring them back.
    eng::WaypointIndicator::ShowAll();
}

// Adds or removes the listeners in one place, so both directions cover the same buttons. Removal
// goes by owner and ignores the handler; unset buttons are skipped.
void UI_PopUp_RateUs::Bind(bool on) {
    auto bind = [this, on](const eng::Ref<eng::Button>& ref, void (UI_PopUp_RateUs::*handler)()) {
        eng::Button* b = ref.Get();
        if (!b) return;
        if (on)
            b->onClick.AddListener(this, handler);
        else
            b->onClick.RemoveListeners(this);
    };
    bind(closeBtn, &UI_PopUp_RateUs::OnClickLater);
    bind(rateBtn, &UI_PopUp_RateUs::OnClickRateNow);
    // With lowThreshold 2 and five stars, indices 0 and 1 go to OnClickLowerStar and indices 2 to
    // 4 to OnClickRateNow. A threshold of 0 sends every star to the store.
    for (size_t i = 0; i < starBtns.size(); ++i)
        bind(starBtns[i], static_cast<int>(i) < lowThreshold ? &UI_PopUp_RateUs::OnClickLowerStar
                                                             : &UI_PopUp_RateUs::OnClickRateNow);
}

// A one-way latch: the first caller gets true, later ones false. It is needed because a second
// button could still be pressed before the destroyed prompt is gone.
bool UI_PopUp_RateUs::Leave() {
    if (_leaving) return false;
    _leaving = true;
    return true;
}

void UI_PopUp_RateUs::OnClickRateNow() {
    if (!Leave()) return;
    // Coming back from the store must not meet an app-open ad.
    ZelkCoreSDK::SkipAppOpenAdForOneTime();
    ZelkCoreSDK::LogDesignEvent("Gameplay:UI:RateUs:Click");
    Click();
    eng::Device::OpenURL(CONSTANTS::ANDROID_RATEUS_LINK());
    // Recorded on opening the store page, whether or not a rating follows. The other two handlers
    // leave this flag alone.
    UserPrefs::SetIsRateDone(true);
    world().Destroy(&gameObject());
}

void UI_PopUp_RateUs::OnClickLowerStar() {
    if (!Leave()) return;
    Click();
    ZelkCoreSDK::LogDesignEvent("Gameplay:UI:RateUs:Skip");
    if (Toast* toast = Toast::current()) toast->Show("Thank you !", 1.5f, false);
    world().Destroy(&gameObject());
}

void UI_PopUp_RateUs::OnClickLater() {
    if (!Leave()) return;
    Click();
    ZelkCoreSDK::LogDesignEvent("Gameplay:UI:RateUs:Skip");
    world().Destroy(&gameObject());
}

// The default of 2 repeats the member's initial value in the header, so the two should be changed
// together.
void UI_PopUp_RateUs::Reflect(eng::FieldTable<UI_PopUp_RateUs>& f) {
    f.Add("closeBtn", &UI_PopUp_RateUs::closeBtn)
        .Add("rateBtn", &UI_PopUp_RateUs::rateBtn)
        .Add("starBtns", &UI_PopUp_RateUs::starBtns)
        .Add("lowThreshold", &UI_PopUp_RateUs::lowThreshold, 2);
}

}  // namespace game
