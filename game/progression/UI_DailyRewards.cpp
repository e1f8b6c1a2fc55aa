/*
 * Offers one cell of a repeating reward calendar and remembers the claim in two preferences: the
 * claim time as local ticks and the number of the next day. CanShowReward compares calendar days
 * and is static, so it can be asked with no panel open. Awake pauses the game and draws the cells
 * through Initialise; a claim pays, saves both preferences and closes the panel. OnDisable then
 * reports the close, asks for the game to resume and brings the ad banner back.
 */
#include "game/progression/UI_DailyRewards.h"

#include <chrono>
#include <ctime>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Screen.h"
#include "engine/sdk/GameAnalyticsSdk.h"
#include "engine/time/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/Constants.h"
#include "game/framework/EventManager.h"
#include "game/framework/UIPanel.h"
#include "game/progression/DailyRewardsData.h"
#include "game/progression/RewardItem.h"
#include "game/services/ZelkCoreSDK.h"
#include "game/services/ZelkCoreWrapper.h"

namespace game {

namespace {
// Ticks between 0001-01-01 and 1970-01-01; added to the system clock's Unix time, they give ticks
// counted from year 1.
constexpr int64_t kUnixEpochTicks = 621355968000000000LL;
constexpr const char* kOnboardingKey = "OnBoardingDone";

/// The saved claim as ticks, or nothing when the text is empty or not a whole tick count.
std::optional<int64_t> ParseTicks(const std::string& text) {
    if (text.empty()) return std::nullopt;
    try {
        // stoll stops at the first character that is not a digit, so the used length is compared
        // with the text: "123abc" would otherwise pass as 123. Text without a number, or with one
        // too large for long long, throws and ends in the catch below.
        size_t used = 0;
        const long long value = std::stoll(text, &used);
        if (used != text.size() || value < 0) return std::nullopt;
        return value;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}
}  // namespace

int64_t UI_DailyRewards::LocalNowTicks() {
    if (localNowTicks) return localNowTicks();
    // The calendar follows the player's local dates, so this reads the wall clock and its zone.
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // The clock's count is taken in nanoseconds and divided by 100 to get ticks, then moved onto
    // the year 1 scale; this value is still UTC.
    const int64_t utc =
        kUnixEpochTicks +
        std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count() / 100;
    // tm_gmtoff is the zone's offset in seconds, daylight saving included, and one second is
    // 10,000,000 ticks. At two hours ahead of UTC, 7200 s adds 72,000,000,000 ticks.
    return utc + static_cast<int64_t>(local.tm_gmtoff) * 10000000LL;
}

int64_t UI_DailyRewards::LastClaimDate() {
    const std::string saved = eng::Preferences::GetString(CONSTANTS::REWARD_CLAIM_DATE, "");
    if (std::optional<int64_t> ticks = ParseTicks(saved)) return *ticks;
    // A damaged date must not lock the calendar for good: it reads as no claim.
    if (!saved.empty())
        eng::Log::Warning("UI_DailyRewards: saved {} \"{}\" is not a tick count; read as no claim",
                          CONSTANTS::REWARD_CLAIM_DATE, saved);
    // The division drops the time of day and leaves a day number. One day less, multiplied back,
    // is yesterday's midnight, which CanShowReward sees as a different day, so a player without a
    // claim gets an offer.
    const int64_t today = LocalNowTicks() / kTicksPerDay;
    return (today - 1) * kTicksPerDay;
}

bool UI_DailyRewards::CanShowReward() {
    if (eng::Preferences::GetInt(kOnboardingKey, 0) == 0) return false;
    // Day numbers are compared, not elapsed time: after a claim at 23:59 the next gift is on offer
    // at 00:00, while a claim at 00:01 blocks the rest of that date.
    return LastClaimDate() / kTicksPerDay != LocalNowTicks() / kTicksPerDay;
}

void UI_DailyRewards::Awake() {
    // The pause raised here is paired with the resume in OnDisable.
    EventManager::Game::PauseTimeScale.RaiseIfHeard();
    if (eng::Button* b = claimButton.Get()) b->onClick.AddListener(this, &UI_DailyRewards::OnClaimButton);
    if (eng::Button* b = closeButton.Get()) b->onClick.AddListener(this, &UI_DailyRewards::ClosePanel);
    Initialise();
}

void UI_DailyRewards::OnEnable() {
    if (ZelkCoreWrapper* wrapper = ZelkCoreWrapper::Instance()) wrapper->canShowBanner = false;
    ZelkCoreSDK::HideBannerAd();
}

void UI_DailyRewards::OnDisable() {
    // Reported before the resume, which goes ahead only with no panel open.
    if (UIPanel* panel = gameObject().GetComponent<UIPanel>())
        panel->ReportClose();
    else
        EventManager::UI::OnUIClose.RaiseIfHeard();
    EventManager::Game::ResumeTimeScale.RaiseIfHeard();
    ZelkCoreWrapper* wrapper = ZelkCoreWrapper::Instance();
    if (wrapper) wrapper->canShowBanner = true;
    // The banner ad returns unless the wrapper says it was already hidden before an ad; without a
    // wrapper it is simply shown.
    if (!wrapper || !wrapper->isBannerAdHiddenBeforeAd) ZelkCoreSDK::ShowBannerAd();
}

// Rebuilds the whole panel from the saved day. It runs on opening and again after a claim attempt,
// so everything it sets must bear being set twice.
void UI_DailyRewards::Initialise() {
    EventManager::Sounds::PlaySoundOneShotEnum.RaiseIfHeard(SoundEffect::PopupOpen, 1.f);
    // The saved number counts on past the last cell and is wrapped here: with seven days, a stored
    // 7 gives day 0. The remainder keeps the sign in C++, so a stored -1 gives -1 and is lifted to
    // 6 on the next line.
    const int saved = eng::Preferences::GetInt(CONSTANTS::CLAIMED_REWARD_DAY, 0) % DailyRewardsData::kDays;
    rewardDay = saved < 0 ? saved + DailyRewardsData::kDays : saved;
    for (int i = 0; i < static_cast<int>(rewardItems.size()); ++i) {
        RewardItem* cell = rewardItems[i].Get();
        if (!cell) continue;
        // A cell with no matching entry in the data keeps the reward it already has, so the two
        // lists may differ in length.
        if (rewardsData && i < static_cast<int>(rewardsData->rewards.size())) {
            const DailyReward& gift = rewardsData->rewards[i];
            cell->SetReward(gift.type, gift.cash, gift.rewardIcon, gift.rewardText);
        }
        // Cells before the current day are marked claimed; the current one is made available after
        // the loop, and later ones are left as they are.
        if (i < rewardDay) cell->SetClaimed();
    }
    rewardsClaimed = 0;
    if (rewardDay < static_cast<int>(rewardItems.size()))
        if (RewardItem* cell = rewardItems[rewardDay].Get()) cell->SetAvailable();
    if (eng::Button* b = claimButton.Get()) b->gameObject().SetActive(true);
    if (eng::SceneObject* icon = rAdIcon.Get()) icon->SetActive(false);
    if (eng::Text* t = timerText.Get()) t->SetText("");
    ZelkCoreSDK::LogDesignEvent(eng::Format("Gameplay:DailyRewards:Day{0}:Show", rewardDay));
}

void UI_DailyRewards::OnClaimButton() {
    // Only the free claim is offered; the rewarded second claim is not part of this calendar.
    if (rewardsClaimed != 0) return;
    if (rewardDay >= static_cast<int>(rewardItems.size())) return;
    if (RewardItem* cell = rewardItems[rewardDay].Get()) ClaimReward(*cell);
}

void UI_DailyRewards::ClaimReward(RewardItem& item) {
    // An item that is not unlocked pays and saves nothing; the panel is only redrawn and set to
    // close after the delay.
    if (item.isUnlocked) {
        if (item.rewardCash > 0) {
            const eng::Vector3 centre{static_cast<float>(eng::Screen::width() / 2),
                                      static_cast<float>(eng::Screen::height() / 2), 0.f};
            // When no handler supplies a cash target, the transform passed on is null.
            eng::Transform* flyTo = EventManager::UI::GetCashTransform.Raise().value_or(nullptr);
            EventManager::Economy::AddCash.RaiseIfHeard(item.rewardCash, centre, flyTo, CanvasType::Overlay);
            eng::sdk::GameAnalyticsSdk::AddResourceEvent(eng::sdk::ResourceFlowType::Source, "Coin",
                                                         static_cast<float>(item.rewardCash), "Gameplay",
                                                         "DailyReward");
        }
        eng::Preferences::SetString(CONSTANTS::REWARD_CLAIM_DATE, std::to_string(LocalNowTicks()));
        // The day is stored without wrapping: after the last of seven, 7 is written and Initialise
        // turns it into 0.
        eng::Preferences::SetInt(CONSTANTS::CLAIMED_REWARD_DAY, rewardDay + 1);
        EventManager::Sounds::PlaySoundOneShotEnum.RaiseIfHeard(SoundEffect::TaskDone, 1.f);
        EventManager::Haptics::PlayHaptic.RaiseIfHeard(GameHaptic::Success);
        ZelkCoreSDK::LogDesignEvent(eng::Format("Gameplay:DailyRewards:Day{0}:Claim", rewardDay));
        item.isUnlocked = false;
        // ClosePanel comes before Initialise reads the new day, so its log event still carries the
        // day just claimed.
        ClosePanel();
    }
    Initialise();
    eng::Ref<UI_DailyRewards> self(this);
    // After a successful claim the panel has already been closed, and the _closed flag makes this
    // later call do nothing. The Ref covers a panel destroyed before the delay is over.
    eng::Tween::DelayedCall(kDestroyDelay, [self] {
        if (UI_DailyRewards* panel = self.Get()) panel->ClosePanel();
    }).SetTarget(*this);
}

void UI_DailyRewards::ClosePanel() {
    if (_closed) return;
    _closed = true;
    ZelkCoreSDK::LogDesignEvent(eng::Format("DailyRewards:Day{0}:Panel:Close", rewardDay));
    UIPanel::CloseOrDestroy(gameObject());
}

void UI_DailyRewards::Reflect(eng::FieldTable<UI_DailyRewards>& f) {
    f.Add("rewardItems", &UI_DailyRewards::rewardItems)
        .Add("rewardsData", &UI_DailyRewards::rewardsData)
        .Add("timerText", &UI_DailyRewards::timerText)
        .Add("claimButton", &UI_DailyRewards::claimButton)
        .Add("closeButton", &UI_DailyRewards::closeButton)
        .Add("rAdIcon", &UI_DailyRewards::rAdIcon)
        .Add("cashIcon", &UI_DailyRewards::cashIcon)
        .Add("rewardDay", &UI_DailyRewards::rewardDay, 0)
        .Add("rewardsClaimed", &UI_DailyRewards::rewardsClaimed, 0);
}

}  // namespace game
