/*
 * Drives the dishwasher through presses of the player's hands and compares the logged events with
 * a timeline in seconds. A press with dirty dishes opens the door, moves them inside, closes it
 * for a 5 s wash, then opens it and returns the same dishes clean, with input locked until they
 * are back. A press with an empty hand turns the door, and a second press during the turn reverses
 * it.
 */
#include <gtest/gtest.h>

#include "game/household/InteractableDishwasher.h"
#include "game/interaction/PickableDishes.h"
#include "tests/game/household/ApplianceTestSupport.h"

namespace game::test {
namespace {

using InteractableDishwasherTest = ApplianceTest;

TEST_F(InteractableDishwasherTest, WashesTheDishesOnItsTimelineAndGivesThemBackCleanInTheHand) {
    struct Case {
        const char* what;
        bool openedByHand;
    };
    // Opened by hand first, the door still replays its opening before the dishes go in.
    const Case cases[] = {{"door closed", false}, {"door opened by hand first", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InteractableDishwasher* washer = MakeDishwasher();
        PickableDishes* dishes = MakeDishes();
        if (c.openedByHand) {
            AimAt(*washer);
            hands->Interaction(true);
            tw.StepSeconds(1.f);
            // Stops the test if the door did not open, since the second case would then only
            // repeat the first.
            ASSERT_TRUE(washer->isOpen);
        }
        Hold(dishes);
        AimAt(*washer);
        // Started after the opening by hand, so that its door sound stays out of the log and both
        // cases share one timeline with the press at 0 s.
        StartLog();
        hands->Interaction(true);
        // At 3 s the wash is under way, as it runs from 1.7 s to 6.7 s. The next wait reaches 6.6
        // s, just before the kind changes, and the last one 8.6 s, about a second after the
        // unlock.
        tw.StepSeconds(3.f);
        EXPECT_EQ(dishes->transform().parent(), nullptr) << "inside, out of the hand";
        EXPECT_NEAR(
            glm::length(dishes->transform().position() - washer->_dishesPositionInDishwasher->position()),
            0.f, 1e-3f);
        EXPECT_FALSE(washer->isOpen) << "closed for the wash";
        tw.StepSeconds(3.6f);
        EXPECT_EQ(dishes->ItemType(), ItemType::DirtyDishes) << "6.6 s: still washing";
        tw.StepSeconds(2.f);

        // Counted at the press, 6.7 s before they are clean.
        ExpectTimeline({{0.f, "HideUI"},
                        {0.f, "Lock"},
                        {0.f, "Haptic Success"},
                        {0.f, "Use DirtyDishes Dishwasher"},
                        {0.f, "Sound DoorOpen"},
                        {0.35f, "Clip Plates"},
                        {1.35f, "Sound DoorClose"},
                        {1.7f, "Bar 5 s"},
                        {1.7f, "Clip Machine"},
                        {6.7f, "Sound DoorOpen"},
                        {7.05f, "Clip Plates"},
                        {7.55f, "Unlock"},
                        {7.55f, "ShowUI"}});
        EXPECT_EQ(dishes->ItemType(), ItemType::CleanDishes);
        // The dishes are the same object with a changed kind, so the hand must hold this pointer,
        // posed by the offsets in its own pickableData.
        EXPECT_EQ(hands->GetCurrentHeldObj(), static_cast<IPickable*>(dishes));
        EXPECT_EQ(dishes->transform().parent(), holder);
        EXPECT_NEAR(
            glm::length(dishes->transform().localPosition() - dishes->pickableData->holdPositionOffset), 0.f,
            1e-3f);
        EXPECT_NEAR(glm::length(dishes->transform().localScale() - dishes->pickableData->holdScaleOffset),
                    0.f, 1e-3f);
        EXPECT_TRUE(washer->isOpen) << "the door stays open at the end";
        EXPECT_NEAR(washer->_door->localEulerAngles().x, 80.f, 0.1f);
        // Leaves the hand empty and the world without these two objects, as the next case builds
        // its own.
        hands->EmptyHand();
        washer->gameObject().SetActive(false);
        dishes->gameObject().SetActive(false);
    }
}

TEST_F(InteractableDishwasherTest, AnEmptyHandTogglesTheDoorAndATurnCanBeReversedHalfWay) {
    InteractableDishwasher* washer = MakeDishwasher();
    AimAt(*washer);
    StartLog();
    hands->Interaction(true);
    // Shorter than the 0.35 s that separate the door sound from the next step of the wash, so the
    // second press comes while the door is still turning.
    tw.StepSeconds(0.1f);
    EXPECT_TRUE(washer->isOpen) << "set when the turn starts";
    hands->Interaction(true);
    tw.StepSeconds(1.f);
    EXPECT_FALSE(washer->isOpen);
    EXPECT_NEAR(washer->_door->localEulerAngles().x, 0.f, 0.1f) << "reversed back to closed";
    // The closing sound at 0.1 s shows that the second press acts at once and does not wait for
    // the opening to finish.
    ExpectTimeline({{0.f, "Sound DoorOpen"}, {0.1f, "Sound DoorClose"}});
}

}  // namespace
}  // namespace game::test
