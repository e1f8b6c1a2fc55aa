/*
 * Checks what each kind of prize does to the balance, the owned items, the power-ups and the
 * reward card. Most tests hand a prize straight to the reward manager or call ShowReward with a
 * segment index, so no random spin decides the outcome. The fixture listens to the cash-text and
 * power-up events, and the tests compare those records with the saved state and the card's text.
 * Tests that look at whether the card is visible first open the view through the wheel's
 * interaction.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/framework/EventManager.h"
#include "game/framework/PowerupType.h"
#include "game/framework/UserPrefs.h"
#include "tests/game/rewards/SpinWheelTestSupport.h"

namespace game::test {
namespace {

class SpinWheelPrizeTest : public SpinWheelTest {
protected:
    SpinWheelPrizeTest() {
        // The design events go out only while the ads facade is there.
        StartAds();
        EventManager::UI::UpdateCashText.Attach(this, [this](int total) { cashTexts.push_back(total); });
        EventManager::Powerups::OnPowerupStart.Attach(this, [this](PowerupType t) {
            started.push_back(t);
            // The flag is sampled inside the event, because the test needs the view's state at the
            // moment the power-up starts, not afterwards. The null check covers a start raised
            // before MakeWheel has set the manager.
            viewOpenAtStart = manager && manager->isWheelActive;
        });
    }
    // The handlers capture this fixture, so they must leave the static events before it is
    // destroyed, or a later raise would call into a dead object.
    ~SpinWheelPrizeTest() override {
        EventManager::UI::UpdateCashText.DetachOwner(this);
        EventManager::Powerups::OnPowerupStart.DetachOwner(this);
    }
    /// The card's text, also while its canvas is closed (the prizes are given here without the view).
    std::string Card() const {
        // Looks the object up by path without asking whether it is active, unlike TextAt in the
        // base fixture, which answers "<hidden>" for a closed canvas.
        eng::SceneObject* o = tw.Find(std::string(kRoot) + "/RewardCanvas/SafeArea/Card/Description");
        return o ? o->GetComponent<eng::Text>()->text() : "<missing>";
    }
    void Own(const std::vector<std::string>& ids) {
        for (const auto& id : ids)
            UtilityClass::SetItemState(id, ItemState::Unlocked);
    }
    /// The pets the wheel's pet segment can give.
    std::vector<std::string> PetIds() const {
        std::vector<std::string> ids;
        for (const auto& p : prizes->availablePets)
            ids.push_back(p->itemId);
        return ids;
    }

    std::vector<int> cashTexts;
    std::vector<PowerupType> started;
    bool viewOpenAtStart = false;
};

TEST_F(SpinWheelPrizeTest, CashAndFallbacks_PayStraightIntoTheBalance) {
    // Cash is cut down to whole coins, so 150.9 pays 150. The other rows have nothing to hand out
    // (a vase, a kind whose items are all owned, a value outside the known kinds) and pay the
    // fallback of 200.
    const struct {
        const char* name;
        SpinWheelRewardData data;
        bool allOwned;
        int paid;
    } cases[] = {
        {"cash 150.9", Segment(SpinWheelRewardType::Cash, 150.9f), false, 150},
        {"vase", Segment(SpinWheelRewardType::Vase), false, 200},
        {"watch, all owned", Segment(SpinWheelRewardType::Watch), true, 200},
        {"unknown kind", Segment(static_cast<SpinWheelRewardType>(42)), false, 200},
    };
    MakeWheel();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Ownership lives in static save data, so it starts empty for each row; otherwise the
        // watches unlocked for one row would still be owned in the next.
        UtilityClass::saveData = PlayerSaveData{};
        if (c.allOwned)
            for (const auto& w : prizes->availableWatches)
                Own({w->itemId});
        UserPrefs::SetTotalCash(10);
        // Both records are emptied after the balance is set, so that what they hold at the end
        // comes from GiveReward alone.
        coins.clear();
        cashTexts.clear();
        prizes->GiveReward(c.data);
        EXPECT_EQ(UserPrefs::totalCash(), 10 + c.paid);
        EXPECT_TRUE(coins.empty()) << "the wallet's add-cash entry is not used";
        // Exactly one update is expected, carrying the new total and not the amount won: a 150
        // prize on a balance of 10 reports 160.
        EXPECT_EQ(cashTexts, std::vector<int>{10 + c.paid});
        EXPECT_EQ(Card(), "You won <color=yellow>" + std::to_string(c.paid) + "</color> Cash");
    }
}

// With all pets but one owned the pet segment gives that one, owned but not worn; then it is a cash
// segment of 200 on the wheel.
TEST_F(SpinWheelPrizeTest, PetSegment_GivesTheLastPetThenTurnsToCash) {
    MakeWheel();
    const std::vector<std::string> pets = PetIds();
    ASSERT_GE(pets.size(), 2u);
    // Leaving just the last pet unowned makes the outcome certain: whatever way the prize is
    // picked, one candidate remains.
    Own({pets.begin(), pets.end() - 1});
    const size_t petSegment = 1;
    ASSERT_EQ(manager->rewards[petSegment].rewardType, SpinWheelRewardType::Pet);
    ASSERT_TRUE(manager->rewards[petSegment].canConvertToCash);
    // The model is fetched before the prize is given, because the conversion puts another object
    // into this slot and the old one could then no longer be reached through it.
    eng::SceneObject* petModel = manager->rewardMeshes[petSegment].Get();

    manager->ShowReward(static_cast<int>(petSegment));
    EXPECT_EQ(UtilityClass::GetItemState(pets.back()), ItemState::Unlocked);
    EXPECT_TRUE(Saw("Gameplay:SpinWheel:Pet:" + game::ToString(prizes->availablePets.back()->itemType)));
    EXPECT_EQ(Card(),
              "You unlocked <color=yellow>" + prizes->availablePets.back()->displayName + "</color> Pet");
    EXPECT_TRUE(selected.empty()) << "the pet is not put on";

    // Giving the last pet is what triggers the conversion: ShowReward has already swapped the
    // kind, the name and the mesh by the time it returns.
    EXPECT_TRUE(manager->isConvertedToCash[petSegment]);
    EXPECT_EQ(manager->rewards[petSegment].rewardType, SpinWheelRewardType::Cash);
    EXPECT_EQ(manager->rewards[petSegment].rewardName, "200 Cash");
    EXPECT_FALSE(petModel->activeSelf());
    ASSERT_NE(manager->rewardMeshes[petSegment].Get(), petModel);
    const int before = UserPrefs::totalCash();
    // The same index now takes the cash path, which shows that the converted data is really used
    // for paying and not just for the label.
    manager->ShowReward(static_cast<int>(petSegment));
    EXPECT_EQ(UserPrefs::totalCash(), before + 200);
}

// A kind without the conversion keeps its model and keeps paying the fallback.
TEST_F(SpinWheelPrizeTest, SegmentWithoutConversion_KeepsItsModelWhenItsKindIsOwned) {
    MakeWheel();
    manager->rewards[1].canConvertToCash = false;
    for (const auto& id : PetIds())
        Own({id});
    // No prize has been shown yet in this test, so the check for exhausted kinds is run by hand.
    // With the conversion switched off it must leave the segment as it was.
    manager->UpdateVisualRewards();
    EXPECT_FALSE(manager->isConvertedToCash[1]);
    EXPECT_EQ(manager->rewards[1].rewardType, SpinWheelRewardType::Pet);
    const int before = UserPrefs::totalCash();
    // The segment is still a pet segment but has no pet left to give, so the 200 comes from the
    // fallback and not from a cash segment.
    manager->ShowReward(1);
    EXPECT_EQ(UserPrefs::totalCash(), before + 200);
}

TEST_F(SpinWheelPrizeTest, EnergyDrink_StartsTheSprintWhileTheViewIsOpen) {
    MakeWheel();
    wheel->IdleInteraction(nullptr);
    tw.StepSeconds(0.5f);
    ASSERT_TRUE(manager->isWheelActive);
    ASSERT_EQ(manager->rewards[2].rewardType, SpinWheelRewardType::EnergyDrink);
    manager->ShowReward(2);
    EXPECT_EQ(started, std::vector<PowerupType>{PowerupType::Sprint});
    EXPECT_TRUE(viewOpenAtStart);
    EXPECT_EQ(Card(), "You got an <color=yellow>Energy Drink</color>");
    EXPECT_TRUE(Saw("Gameplay:SpinWheel:EnergyDrink"));
}

// The card closes itself 5 s after it opened, or at once on its claim button, and takes its canvas.
TEST_F(SpinWheelPrizeTest, Card_ClosesAfterFiveSecondsOrOnClaim) {
    tw.world().CreateObject("EventSystem")->AddComponent<eng::EventSystem>();
    MakeWheel();
    wheel->IdleInteraction(nullptr);
    tw.StepSeconds(0.5f);
    prizes->GiveCashReward(5);
    // The two steps bracket the five-second limit: the card is still up after 4.5 s and its canvas
    // has gone by 5.5 s.
    tw.StepSeconds(4.5f);
    EXPECT_TRUE(ActiveAt("RewardCanvas/SafeArea/Card"));
    tw.StepSeconds(1.f);
    EXPECT_FALSE(ActiveAt("RewardCanvas"));

    wheel->OnAdSuccess();
    tw.StepSeconds(0.5f);
    prizes->GiveCashReward(5);
    // Gives the card time to finish opening before the button is pressed, so the press meets a
    // settled card. It is well short of five seconds, so the automatic close cannot be what hides
    // the card.
    tw.StepSeconds(0.6f);
    ASSERT_TRUE(tw.input().Press(std::string(kRoot) + "/RewardCanvas/SafeArea/Card/ClaimBtn"));
    tw.StepSeconds(0.5f);
    EXPECT_FALSE(ActiveAt("RewardCanvas/SafeArea/Card"));
}

// Claim pressed again and again while the card shrinks: each press used to restart the shrink from the
// ease's overshoot, so the card grew without end and never closed.
TEST_F(SpinWheelPrizeTest, Card_RepeatedClaimsWhileItShrinksStillCloseIt) {
    tw.world().CreateObject("EventSystem")->AddComponent<eng::EventSystem>();
    MakeWheel();
    wheel->IdleInteraction(nullptr);
    tw.StepSeconds(0.5f);
    prizes->GiveCashReward(5);
    tw.StepSeconds(0.6f);
    const std::string claim = std::string(kRoot) + "/RewardCanvas/SafeArea/Card/ClaimBtn";
    eng::SceneObject* card = tw.Find(std::string(kRoot) + "/RewardCanvas/SafeArea/Card");
    ASSERT_NE(card, nullptr);
    float largest = 0.f;
    // Up to twelve presses, 0.05 s apart, cover about 0.6 s. The loop ends early once the card is
    // inactive, since there is then nothing left to press.
    for (int i = 0; i < 12 && card->activeSelf(); ++i) {
        tw.input().Press(claim);
        tw.StepSeconds(0.05f);
        // The peak is tracked across the whole run, because a card that grew for a while and then
        // closed would pass a check of its final state.
        largest = std::max(largest, card->transform().localScale().x);
    }
    tw.StepSeconds(0.5f);
    EXPECT_FALSE(ActiveAt("RewardCanvas"));
    // The limit lies above the full size of 1 to leave room for the ease's own overshoot, yet low
    // enough to catch growth that builds up from press to press.
    EXPECT_LT(largest, 1.2f);
}

}  // namespace
}  // namespace game::test
