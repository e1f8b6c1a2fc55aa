/*
 * Runs the rules that household appliances share over one table of appliances, each paired with a
 * prop it accepts and the length of its sequence. A test builds a pair through the fixture, puts
 * the prop in the hand, aims, presses interact and then steps game time while the fixture's log
 * collects the events raised. The log is restarted right before the press, so its counts belong to
 * one use. Members take turns in one world at nearly the same spot, which is why each pass ends by
 * putting its objects away. Separate tests cover refused uses, an empty hand and the turn of the
 * player's view.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/player/PlayerLook.h"
#include "tests/game/household/ApplianceTestSupport.h"

namespace game::test {
namespace {

/// Every appliance with the prop it works on, for the rules the whole family shares.
class ApplianceFrameTest : public ApplianceTest {
public:
    // Both pointers are borrowed from the test world. The tests derive their waiting times from
    // `seconds`, so it has to follow the appliance when its timing changes: too short and input is
    // not back when it is checked, too long and the half-way point may fall after the end.
    struct Use {
        HouseholdAppliance* appliance;
        IPickable* item;
        float seconds;  // the whole sequence
    };
    using Setup = std::function<Use(ApplianceFrameTest&, bool activate)>;
    // The setup is handed the fixture as an argument and captures nothing, which lets the table be
    // built by a static function. The name is also the key by which the missing-reference test
    // finds its member.
    struct Member {
        const char* name;
        Setup setup;
    };
    // Nothing is created in the world until a setup is called, so a loop over the table has one
    // appliance in front of the player at a time. Passing false for `activate` leaves the
    // appliance asleep with its references wired.
    static std::vector<Member> Members() {
        return {
            {"toaster",
             [](ApplianceFrameTest& t, bool a) {
                 return Use{t.MakeToaster({ItemType::PlainBread}, a), t.MakeBread(), 3.8f};
             }},
            {"bottle warmer",
             [](ApplianceFrameTest& t, bool a) {
                 return Use{
                     t.MakeWarmer({ItemType::MilkEmptyBottle}, a),
                     t.MakeProp<PickableFeeder>("Bottle", ItemType::MilkEmptyBottle, {3.f, 0.5f, -3.f}), 4.f};
             }},
            {"kettle",
             [](ApplianceFrameTest& t, bool a) {
                 return Use{t.MakeKettle(a), t.MakeWaterFeeder(ItemType::WashedFeeder), 4.25f};
             }},
            {"sink",
             [](ApplianceFrameTest& t, bool a) {
                 return Use{t.MakeSink(a), t.MakeWaterFeeder(ItemType::DirtyFeeder), 3.f};
             }},
            {"garden tap",
             [](ApplianceFrameTest& t, bool a) {
                 return Use{t.MakeTap(a),
                            t.MakeProp<PickableWatercan>("Can", ItemType::WaterCan, {3.f, 0.5f, -3.f}), 2.3f};
             }},
            {"sushi pot",
             [](ApplianceFrameTest& t, bool a) {
                 return Use{t.MakeSushiPot(a), t.MakeSushi(), 4.6f};
             }},
            {"juicer",
             [](ApplianceFrameTest& t, bool a) {
                 return Use{t.MakeJuicer(a), t.MakeProp("Apple", ItemType::Apple, {3.f, 0.5f, -3.f}), 7.5f};
             }},
            {"milk machine",
             [](ApplianceFrameTest& t, bool a) {
                 return Use{t.MakeMilkMachine(a), t.MakeMug(), 3.f};
             }},
            {"milk glass",
             [](ApplianceFrameTest& t, bool a) {
                 return Use{t.MakeMilkGlass(a), t.MakeMilkBox(), 4.2f};
             }},
            {"dishwasher",
             [](ApplianceFrameTest& t, bool a) {
                 return Use{t.MakeDishwasher(a), t.MakeDishes(), 7.55f};
             }},
            {"iron table",
             [](ApplianceFrameTest& t, bool a) {
                 // The stroke repeats the maker's default and is written out because `activate`
                 // comes after it in the parameter list.
                 return Use{t.MakeIronTable({{0.f, 0.1f, -0.3f}, {0.f, 0.1f, 0.3f}, {0.f, 0.1f, -0.3f}}, a),
                            t.MakeShirt(), 7.15f};
             }},
            {"microwave",
             [](ApplianceFrameTest& t, bool a) {
                 return Use{t.MakeMicrowave(a), t.MakeProp("Pliers", ItemType::Pliers, {3.f, 0.5f, -3.f}),
                            3.05f};
             }},
            {"grocery bag",
             [](ApplianceFrameTest& t, bool a) {
                 return Use{t.MakeGroceryBag({ItemType::Apple, ItemType::MilkBox}, true, a),
                            t.MakeProp("Apple", ItemType::Apple, {3.f, 0.5f, -3.f}), 0.5f};
             }},
        };
    }

    /// Holds the item, aims at the appliance and presses interact; the log starts at the press.
    void Press(const Use& use) {
        // The order matters: holding and aiming come first, so whatever they raise is wiped when
        // the log restarts, and time zero of the log is the press itself.
        Hold(use.item);
        AimAt(*use.appliance);
        StartLog();
        hands->Interaction(true);
    }
    void Clear(const Use& use) {
        // The hand is emptied before the prop is switched off, so it does not go on holding an
        // inactive item. Switching off the appliance clears the view for the next one, which is
        // placed straight ahead as well.
        hands->EmptyHand();
        use.appliance->gameObject().SetActive(false);
        use.item->Transform().gameObject().SetActive(false);
    }
};

TEST_F(ApplianceFrameTest, APauseInTheMiddleHoldsTheSequenceAndInputComesBackOnceAtItsEnd) {
    for (const Member& m : Members()) {
        SCOPED_TRACE(m.name);
        Use use = m.setup(*this, true);
        Press(use);
        // Half of the sequence puts the pause where the appliance is busy; for the toaster that is
        // 3.8 / 2 = 1.9 s after the press.
        tw.StepSeconds(use.seconds / 2.f);
        const size_t before = log.size();
        eng::Time::SetTimeScale(0.f);
        // Twenty seconds is well beyond the longest sequence in the table, 7.55 s, so a timer that
        // ignored the time scale would run out here and add entries.
        tw.StepSeconds(20.f);
        EXPECT_EQ(log.size(), before) << "nothing moves on while paused";
        eng::Time::SetTimeScale(1.f);
        // The other half of the sequence plus 0.1 s, which absorbs the rounding of time to whole
        // frames.
        tw.StepSeconds(use.seconds / 2.f + 0.1f);
        EXPECT_EQ(Count("Lock"), 1);
        EXPECT_EQ(Count("Unlock"), 1);
        EXPECT_EQ(Count("ShowUI"), 1);
        // A second unlock would hand control back during somebody else's lock, so the count is
        // taken again after a further wait.
        tw.StepSeconds(5.f);
        EXPECT_EQ(Count("Unlock"), 1) << "and never again";
        Clear(use);
    }
}

TEST_F(ApplianceFrameTest, AnApplianceThatGoesAwayHalfWayGivesInputBackOnceAndStops) {
    for (const Member& m : Members()) {
        SCOPED_TRACE(m.name);
        Use use = m.setup(*this, true);
        Press(use);
        tw.StepSeconds(use.seconds / 2.f);
        // Guards the rest of the pass: if input were already back at half time, the unlock counted
        // below would not come from the interruption.
        ASSERT_EQ(Count("Unlock"), 0);
        use.appliance->gameObject().SetActive(false);
        // No step lies between the switch-off and this check, so the unlock has to happen during
        // deactivation itself and not on a later frame.
        EXPECT_EQ(Count("Unlock"), 1);
        EXPECT_EQ(Count("ShowUI"), 1);
        EXPECT_TRUE(tw.log().Saw(use.appliance->transform().Path() + ": went away during its use"));
        // Taken after the interruption has raised its own entries, so that just the leftovers of
        // the sequence could change the size.
        const size_t after = log.size();
        tw.StepSeconds(5.f);
        EXPECT_EQ(log.size(), after) << "the rest of the sequence never runs";
        Clear(use);
        // This is the engine's message log, separate from the fixture's `log` of events. Clearing
        // it keeps a message of this member from satisfying the check for the next.
        tw.log().Clear();
    }
}

TEST_F(ApplianceFrameTest, AMissingSceneReferenceIsLoggedAtStartAndEveryUseIsRefusedUnlocked) {
    // `field` must match the logged text letter for letter, including the dot in lid.obj and
    // leading underscores. `unset` casts the base reference down without a check, so `member` has
    // to name the appliance of exactly that type; a mismatch would be undefined behaviour.
    struct Case {
        const char* member;
        const char* field;
        std::function<void(HouseholdAppliance&)> unset;
    };
    // Most rows clear a pointer. The iron table row takes away the last of its three path points
    // instead, and a path of two is reported under the name of the whole list.
    const Case cases[] = {
        {"toaster", "breadDropPoint",
         [](HouseholdAppliance& a) { static_cast<InteractableToaster&>(a).breadDropPoint = nullptr; }},
        {"toaster", "effects",
         [](HouseholdAppliance& a) { static_cast<InteractableToaster&>(a).effects = nullptr; }},
        {"bottle warmer", "steam",
         [](HouseholdAppliance& a) { static_cast<InteractableFeederHeater&>(a).steam = nullptr; }},
        {"kettle", "feederPos",
         [](HouseholdAppliance& a) { static_cast<InteractableKettle&>(a).feederPos = nullptr; }},
        {"kettle", "water",
         [](HouseholdAppliance& a) { static_cast<InteractableKettle&>(a).water = nullptr; }},
        {"sink", "targetLookAt",
         [](HouseholdAppliance& a) { static_cast<InteractableSink&>(a).targetLookAt = nullptr; }},
        {"sink", "interactPos",
         [](HouseholdAppliance& a) { static_cast<InteractableSink&>(a).interactPos = nullptr; }},
        {"garden tap", "dropPos",
         [](HouseholdAppliance& a) { static_cast<InteractableWaterTap&>(a).dropPos = nullptr; }},
        // Sushi boils only under a lid.
        {"sushi pot", "lid.obj",
         [](HouseholdAppliance& a) { static_cast<InteractablePan&>(a).lid.obj = nullptr; }},
        {"juicer", "juiceGlass",
         [](HouseholdAppliance& a) { static_cast<InteractableJuicer&>(a).juiceGlass = nullptr; }},
        {"milk machine", "targetTransform",
         [](HouseholdAppliance& a) { static_cast<InteractableMilkMachine&>(a).targetTransform = nullptr; }},
        {"milk glass", "pourPos",
         [](HouseholdAppliance& a) { static_cast<InteractableMilkGlass&>(a).pourPos = nullptr; }},
        {"dishwasher", "_door",
         [](HouseholdAppliance& a) { static_cast<InteractableDishwasher&>(a)._door = nullptr; }},
        {"iron table", "_ironingPath",
         [](HouseholdAppliance& a) { static_cast<InteractableIronTable&>(a)._ironingPath.pop_back(); }},
        {"microwave", "interactPos",
         [](HouseholdAppliance& a) { static_cast<InteractableOven&>(a).interactPos = nullptr; }},
    };
    // Kept for the whole loop: the member found below points into it.
    const std::vector<Member> members = Members();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.member) + " without " + c.field);
        const Member* m = nullptr;
        for (const Member& each : members)
            if (std::string(each.name) == c.member) m = &each;
        // A misspelt member name ends the test here instead of dereferencing null below.
        ASSERT_NE(m, nullptr);
        // Built asleep, because the references are checked when the appliance starts: the field
        // has to be gone before SetActive and the step that follows.
        Use use = m->setup(*this, false);
        c.unset(*use.appliance);
        use.appliance->gameObject().SetActive(true);
        tw.Step();
        EXPECT_TRUE(tw.log().Saw(use.appliance->transform().Path() + ": " + c.field + " is not set"));
        EXPECT_FALSE(use.appliance->IsUsable());
        Press(use);
        tw.StepSeconds(5.f);
        // Not even a short lock is allowed. A use that locked first and found the missing
        // reference afterwards would show up in both counts.
        EXPECT_EQ(Count("Lock"), 0);
        EXPECT_EQ(Count("Unlock"), 0);
        EXPECT_EQ(hands->GetCurrentHeldObj(), use.item) << "the hand keeps the item";
        Clear(use);
        tw.log().Clear();
    }
}

TEST_F(ApplianceFrameTest, AnAcceptedKindOnTheWrongSortOfPropIsRefusedBeforeAnythingLocks) {
    // Each row names an item kind that the appliance lists as accepted, while the prop built for
    // it below is a plain one without the parts or behaviour of the concrete class. Matching the
    // kind alone is therefore not enough.
    struct Case {
        const char* what;
        std::function<HouseholdAppliance*(ApplianceFrameTest&)> make;
        ItemType kind;
    };
    const Case cases[] = {
        {"toaster: plain bread that is no bread prop", [](ApplianceFrameTest& t) { return t.MakeToaster(); },
         ItemType::PlainBread},
        {"kettle: a washed feeder without a lid or water",
         [](ApplianceFrameTest& t) { return t.MakeKettle(); }, ItemType::WashedFeeder},
        // These three put the item back into the hand by its own kind's hold pose, or fill its kind's parts.
        {"dishwasher: dirty dishes that are no dishes prop",
         [](ApplianceFrameTest& t) { return t.MakeDishwasher(); }, ItemType::DirtyDishes},
        {"iron table: a wrinkled shirt that is no shirt prop",
         [](ApplianceFrameTest& t) { return t.MakeIronTable(); }, ItemType::WrinkledTShirt},
        {"milk machine: an empty mug that is no mug",
         [](ApplianceFrameTest& t) { return t.MakeMilkMachine(); }, ItemType::EmptyMug},
        {"sushi pot: sushi that cannot turn cooked", [](ApplianceFrameTest& t) { return t.MakeSushiPot(); },
         ItemType::Sushi},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HouseholdAppliance* appliance = c.make(*this);
        auto* impostor = MakeProp<GenericBasePickable>("Impostor", c.kind, {3.f, 0.5f, -3.f});
        Hold(impostor);
        AimAt(*appliance);
        EXPECT_FALSE(appliance->CanInteract(impostor));
        StartLog();
        hands->Interaction(true);
        // Reached some other way, the action refuses it too.
        appliance->InteractionAction(impostor);
        tw.StepSeconds(5.f);
        // An empty log means no lock, sound, haptic, progress bar or use event came from either
        // the press or the direct call.
        EXPECT_TRUE(log.empty()) << testing::PrintToString(log);
        // The cast gives both sides of the comparison the same pointer type, the interface through
        // which the hand knows its item.
        EXPECT_EQ(hands->GetCurrentHeldObj(), static_cast<IPickable*>(impostor));
        EXPECT_TRUE(tw.log().Saw("Impostor is not the sort of prop this appliance works on"));
        hands->EmptyHand();
        appliance->gameObject().SetActive(false);
        impostor->gameObject().SetActive(false);
        tw.log().Clear();
    }
}

TEST_F(ApplianceFrameTest, AnEmptyHandAtTheSinkOrTheTapJustRunsTheWater) {
    struct Case {
        const char* what;
        // The particle system comes back beside the appliance because waterParticle belongs to the
        // concrete classes and cannot be reached through the base pointer.
        std::function<std::pair<HouseholdAppliance*, eng::ParticleSystem*>(ApplianceFrameTest&)> make;
    };
    const Case cases[] = {
        {"sink",
         [](ApplianceFrameTest& t) {
             auto* s = t.MakeSink();
             return std::pair<HouseholdAppliance*, eng::ParticleSystem*>{s, s->waterParticle.Get()};
         }},
        {"garden tap",
         [](ApplianceFrameTest& t) {
             auto* s = t.MakeTap();
             return std::pair<HouseholdAppliance*, eng::ParticleSystem*>{s, s->waterParticle.Get()};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto [appliance, water] = c.make(*this);
        AimAt(*appliance);
        StartLog();
        hands->Interaction(true);
        tw.StepSeconds(3.f);
        // The haptic at the press is the whole timeline: the input is not locked, no progress bar
        // appears and no item use is reported.
        ExpectTimeline({{0.f, "Haptic MediumImpact"}});
        EXPECT_TRUE(water->isEmitting()) << "nothing turns it off but the particles themselves";
        appliance->gameObject().SetActive(false);
    }
}

TEST_F(ApplianceFrameTest, LookAtTargetTurnsTheBodyQuicklyAndPitchesTheViewOntoThePointInASecond) {
    struct Case {
        const char* what;
        eng::Vector3 target;
    };
    const Case cases[] = {
        {"ahead and below", {0.f, 0.5f, 2.f}},
        {"to the left, level", {-3.f, 1.6f, 0.f}},
        {"behind and above", {1.f, 2.5f, -2.f}},
    };
    eng::Transform& view = camera->transform();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Body and camera are shared by the three cases, so each starts again from a
        // straight-ahead pose and has a real turn to make.
        body->transform().SetRotation(eng::QuaternionIdentity());
        view.SetLocalRotation(eng::QuaternionIdentity());
        bool done = false;
        // The 0.2 s applies to the turn of the body. The pitch of the view takes about a second,
        // and the callback reports the end of that slower part.
        PlayerLook::LookAtTarget(c.target, 0.2f, [&done] { done = true; });
        tw.StepSeconds(0.3f);
        // Height is dropped from both directions because the body turns about the vertical alone.
        // A dot product within 0.001 of 1 means the two are less than about 2.6 degrees apart.
        eng::Vector3 flat = c.target - body->transform().position();
        flat.y = 0.f;
        eng::Vector3 heading = body->transform().forward();
        EXPECT_NEAR(glm::dot(glm::normalize(eng::Vector3{heading.x, 0.f, heading.z}), glm::normalize(flat)),
                    1.f, 1e-3f)
            << "the body faces it after 0.2 s";
        EXPECT_FALSE(done) << "the view is still pitching";
        // Brings the total to 0.3 + 0.8 = 1.1 s, just past the one-second pitch.
        tw.StepSeconds(0.8f);
        EXPECT_TRUE(done);
        EXPECT_NEAR(glm::dot(view.forward(), glm::normalize(c.target - view.position())), 1.f, 1e-3f)
            << "the view looks straight at it";
    }
}

}  // namespace
}  // namespace game::test
