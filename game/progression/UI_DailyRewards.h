#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace eng {
class Button;
class Image;
class Text;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class DailyRewardsData;
class RewardItem;

/// The daily reward calendar: seven cells, one free claim per local calendar date once the onboarding
/// is done, paid into the wallet; the position goes round the seven days and never resets.
class UI_DailyRewards : public eng::Behaviour {
public:
    /// 100-nanosecond units in one day.
    static constexpr int64_t kTicksPerDay = 864000000000LL;
    /// Real seconds before an unclaimed panel removes itself after a claim attempt.
    static constexpr float kDestroyDelay = 4.f;

    std::vector<eng::Ref<RewardItem>> rewardItems;
    std::shared_ptr<DailyRewardsData> rewardsData;
    eng::Ref<eng::Text> timerText;
    eng::Ref<eng::Button> claimButton, closeButton;
    eng::Ref<eng::SceneObject> rAdIcon;
    eng::Ref<eng::Image> cashIcon;
    int rewardDay = 0;
    int rewardsClaimed = 0;
    eng::Ref<RewardItem> _rAdItem;

    /// Whether the calendar has a gift to offer today.
    static bool CanShowReward();
    /// The last claim as local ticks; without a readable saved claim, yesterday at midnight.
    static int64_t LastClaimDate();
    /// Now as local ticks (100 ns since 0001-01-01, local time); tests replace it.
    static inline std::function<int64_t()> localNowTicks;
    static int64_t LocalNowTicks();

    void OnClaimButton();
    void ClaimReward(RewardItem& item);
    void ClosePanel();

    static void Reflect(eng::FieldTable<UI_DailyRewards>& f);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Initialise();
    bool _closed = false;
};

}  // namespace game
