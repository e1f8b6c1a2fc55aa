/*
 * Declares a reward cell that holds its gift as plain values and its look as references to scene
 * objects.
 */
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/progression/DailyRewardsData.h"

namespace eng {
class Image;
class Text;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// One cell of the daily reward calendar: its gift and its locked, available or claimed look.
class RewardItem : public eng::Behaviour {
public:
    // Follows SetAvailable, Lock and ResetRewards; SetClaimed leaves it alone.
    bool isUnlocked = false;
    RewardType rewardType = RewardType::Cash;
    int rewardCash = 0;
    eng::Ref<eng::Image> itemIcon;
    eng::Ref<eng::Text> rewardTxt;
    eng::Ref<eng::SceneObject> lockedIcon, availableIcon, claimedIcon;
    eng::Ref<eng::Text> titleText;
    // The title's colour while locked, applied by Lock; currTitleColor is the one SetAvailable
    // applies.
    eng::Color titleColor = eng::Color::White();
    eng::Color currTitleColor = eng::Color::White();

    void SetReward(RewardType type, int coins, const std::string& icon, const std::string& rewardName);
    void SetIcon(const std::string& icon);
    void SetAvailable();
    void SetClaimed();
    void Lock();
    void ResetRewards();
    // Derived from the claimed icon, so switching that icon elsewhere changes the answer too.
    bool claimed() const;

    static void Reflect(eng::FieldTable<RewardItem>& f);
};

}  // namespace game
