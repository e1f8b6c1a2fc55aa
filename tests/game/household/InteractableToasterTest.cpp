/*
 * Puts bread into the toaster and follows it until it pops up as toast, then checks when it can be
 * taken. The hand lets go at the press, so from then on the bread is found through its parent and
 * its collider. Expected timelines are joined from two blocks, what happens when the bread is
 * placed and what happens when it pops up, so that cases with repeated or missing entries can
 * reuse them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Layers.h"
#include "game/household/InteractableToaster.h"
#include "game/interaction/PickableBread.h"
#include "tests/game/household/ApplianceTestSupport.h"

namespace game::test {
namespace {

class InteractableToasterTest : public ApplianceTest {
public:
    /// Holds the bread, aims at the toaster and presses interact; the log starts at the press.
    void UseWithBread(InteractableToaster& toaster, PickableBread& bread) {
        Hold(&bread);
        AimAt(toaster);
        StartLog();
        hands->Interaction(true);
    }
};

TEST_F(InteractableToasterTest, ToastsTheBreadOnItsTimelineAndLeavesTheToastInTheToaster) {
    struct Case {
        const char* what;
        std::vector<ItemType> accepts;
        bool barHandler;
        std::vector<Moment> expected;
    };
    // The bar runs from 0 to 3 s, but the bread pops up at 3.8 s, so the end of the bar is not the
    // end of the use.
    const std::vector<Moment> placed{{0.f, "Lock"}, {0.f, "HideUI"}, {0.f, "Sound Swoosh"}, {0.f, "Bar 3 s"}};
    const std::vector<Moment> popped{{3.8f, "Use PlainBread Toaster"},
                                     {3.8f, "Sound OvenBell"},
                                     {3.8f, "EmptyHand"},
                                     {3.8f, "Unlock"},
                                     {3.8f, "ShowUI"}};
    // Appends the blocks in the order given. For the trigger listed twice that means both
    // placements at 0 s come first and both pop-ups at 3.8 s follow.
    auto join = [](std::initializer_list<std::vector<Moment>> parts) {
        std::vector<Moment> all;
        for (const auto& p : parts)
            all.insert(all.end(), p.begin(), p.end());
        return all;
    };
    std::vector<Moment> noBar = join({placed, popped});
    // Removes the bar entry and leaves the rest as it was, so the case still expects all other
    // events at the same times.
    std::erase_if(noBar, [](const Moment& m) { return m.what == "Bar 3 s"; });
    const Case cases[] = {
        {"one trigger entry", {ItemType::PlainBread}, true, join({placed, popped})},
        // Two placements of the same bread: two jumps, two bars, two reports.
        {"the trigger listed twice",
         {ItemType::PlainBread, ItemType::PlainBread},
         true,
         join({placed, placed, popped, popped})},
        // The bar is only a display: without it the bread still pops up and counts at 3.8 s.
        {"no progress bar (last: it stays detached)", {ItemType::PlainBread}, false, noBar},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the handler attached with this fixture as owner. No bar is logged after that and
        // barAt keeps its old value, which is why the check of its height is skipped for this
        // case.
        if (!c.barHandler) EventManager::UI::ShowProcessUI.DetachOwner(this);
        InteractableToaster* toaster = MakeToaster(c.accepts);
        PickableBread* bread = MakeBread();
        UseWithBread(*toaster, *bread);
        EXPECT_EQ(hands->GetCurrentHeldObj(), nullptr) << "the hand lets go at the press";
        // Well past the pop-up at 3.8 s.
        tw.StepSeconds(5.f);
        ExpectTimeline(c.expected);
        if (c.barHandler) {
            EXPECT_NEAR(barAt.y, 1.05f, 1e-4f) << "just below the toaster";
        }
        EXPECT_EQ(bread->ItemType(), ItemType::Toast);
        // A sibling of the toaster, not a child, so the toast no longer hangs on the moving drop
        // point.
        EXPECT_EQ(bread->transform().parent(), toaster->transform().parent())
            << "popped up beside the toaster";
        EXPECT_FALSE(toaster->effects->activeSelf());
        // Two placements move the one drop point at once; only a single one brings it back exactly.
        if (c.accepts.size() == 1) {
            EXPECT_NEAR(toaster->breadDropPoint->localPosition().y, 0.6f, 1e-3f)
                << "the drop point is back up";
        }
        // A further minute shows that no later timer moves the toast away.
        tw.StepSeconds(60.f);
        EXPECT_EQ(bread->transform().parent(), toaster->transform().parent())
            << "the toast waits to be taken";
        toaster->gameObject().SetActive(false);
        bread->gameObject().SetActive(false);
    }
}

TEST_F(InteractableToasterTest, TheToastCanBeTakenOnlyOnceItHasPoppedUp) {
    InteractableToaster* toaster = MakeToaster();
    PickableBread* bread = MakeBread();
    UseWithBread(*toaster, *bread);
    tw.StepSeconds(2.f);
    EXPECT_TRUE(toaster->effects->activeSelf()) << "glowing while it toasts";
    // 2 + 1.7 = 3.7 s: the bar has been over for 0.7 s, but the pop-up is still 0.1 s away.
    tw.StepSeconds(1.7f);
    auto* breadCollider = bread->gameObject().GetComponent<eng::Collider>();
    EXPECT_FALSE(breadCollider->enabled()) << "3.7 s: still down in the slot";
    // A press too early: with the collider off, aiming at the bread finds nothing to take and the
    // hand stays empty.
    AimAt(*bread);
    hands->Interaction(true);
    tw.Step();
    EXPECT_EQ(hands->GetCurrentHeldObj(), nullptr);
    EXPECT_EQ(Count("Unlock"), 0) << "input stays locked past the bar's 3 s";

    // Crosses 3.8 s. From here the bread has its collider and a layer for interactable props, and
    // the same press as before now picks it up.
    tw.StepSeconds(0.2f);
    EXPECT_TRUE(breadCollider->enabled());
    EXPECT_EQ(bread->gameObject().layer(), eng::Layers::NameToLayer("InteractableProps"));
    AimAt(*bread);
    hands->Interaction(true);
    tw.Step();
    EXPECT_EQ(hands->GetCurrentHeldObj(), static_cast<IPickable*>(bread));
    EXPECT_EQ(bread->ItemType(), ItemType::Toast);
}

}  // namespace
}  // namespace game::test
