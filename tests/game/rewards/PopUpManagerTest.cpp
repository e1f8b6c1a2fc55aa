/*
 * Checks that a new popup delay replaces the counter instead of adding to it, and is held within 0
 * to 15: 15 then 4 gives 4, and 20 gives 15.
 */
#include <gtest/gtest.h>

#include "game/framework/PopUpManager.h"

namespace game::test {
namespace {

TEST(PopUpManagerTest, PopUpManager_AddPopUpDelaySetsTheCounterWithinZeroToFifteen) {
    struct Case {
        int before, given, after;
    };
    for (Case c : {Case{0, 20, 15}, Case{0, -3, 0}, Case{0, 10, 10}, Case{15, 4, 4}, Case{8, 8, 8}}) {
        PopUpManager::popupDelayTimer = c.before;
        PopUpManager::AddPopUpDelay(c.given);
        EXPECT_EQ(PopUpManager::popupDelayTimer, c.after) << c.before << " then " << c.given;
    }
    PopUpManager::popupDelayTimer = 0;
}

}  // namespace
}  // namespace game::test
