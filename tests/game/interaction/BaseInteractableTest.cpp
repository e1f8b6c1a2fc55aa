/*
 * Checks how an interactable chooses between its item action and its empty-hand action, what each
 * one reports, and how the highlight and the waypoint share one outline. Targets are put together
 * on an inactive object and then switched on, so their fields are filled by the time they become
 * active. Recorders subscribe before the action under test, and the test then counts what arrived.
 * Registration and the distance check depend on time and are driven by stepping the test clock.
 */
#include <gtest/gtest.h>

#include "engine/time/Time.h"
#include "game/interaction/HintOutline.h"
#include "game/interaction/InteractableTable.h"
#include "tests/game/interaction/InteractionTestSupport.h"

namespace game::test {
namespace {

// Nothing is also the starting value, so it remains when Interact runs neither action.
enum class Ran { Nothing, Idle, Action };

/// Records which of the two actions the base chose.
class RecordingInteractable : public BaseInteractable, public IHighlight, public IName {
public:
    Ran ran = Ran::Nothing;
    // Null both before a call and after an empty-handed one, so it has to be read together with
    // ran.
    IPickable* with = nullptr;
    // This and the two highlight methods below forward to the base so that the interface versions
    // run the same code.
    std::string Name() override { return BaseInteractable::Name(); }
    void OnHighlightStart() override { BaseInteractable::OnHighlightStart(); }
    void OnHighlightEnd() override { BaseInteractable::OnHighlightEnd(); }
    // The call is noted first and then passed on, so the base's events and rewards still happen.
    void IdleInteraction(IPickable* p) override {
        ran = Ran::Idle;
        with = p;
        BaseInteractable::IdleInteraction(p);
    }
    void InteractionAction(IPickable* p) override {
        ran = Ran::Action;
        with = p;
        BaseInteractable::InteractionAction(p);
    }
};

/// Counts the uses an interactable reports to the prop.
class CountingPickable : public GenericBasePickable {
public:
    int uses = 0;
    // Forwards after counting, so the prop goes through its normal reaction to being used.
    void OnUse() override {
        ++uses;
        GenericBasePickable::OnUse();
    }
};

class BaseInteractableTest : public InteractionTest {
public:
    // Builds a target that accepts both mug kinds. Its outline is added but never assigned to a
    // field, as the interactable finds it by itself. The width of 5 and the green colour stand for
    // authored values, which the waypoint test expects to get back.
    RecordingInteractable* MakeInteractable(bool idle, eng::Vector3 at = {0.f, 0.f, 0.f}) {
        eng::SceneObject* o = world().CreateObject("CoffeeMachine", nullptr);
        // Inactive until the end of the method, so the component does not start with its type,
        // items or marker unset.
        o->SetActive(false);
        o->transform().SetPosition(at);
        auto* outline = o->AddComponent<eng::Outline>();
        outline->outlineWidth = 5.f;
        outline->outlineColor = eng::Color::Green();
        outline->SetEnabled(false);
        auto* indicator = o->AddComponent<eng::WaypointIndicator>();
        indicator->SetEnabled(false);
        auto* i = o->AddComponent<RecordingInteractable>();
        i->interactableType = InteractionTarget::CoffeeMachine;
        i->requiredItems = {ItemType::EmptyMug, ItemType::FilledMug};
        i->hasIdleAction = idle;
        i->waypointIndicator = indicator;
        o->SetActive(true);
        return i;
    }
};

TEST_F(BaseInteractableTest, CanInteractAndInteract_RouteByHeldItemAndEmptyHandAction) {
    struct Case {
        const char* held;
        bool idle;
        bool canInteract;
        Ran ran;
    };
    // An accepted item wins over the idle action. An item that is not accepted is treated like an
    // empty hand: it goes to the idle action if there is one and is refused if not. So the book
    // gives Nothing with idle off and Idle with idle on.
    const Case cases[] = {
        {"none", false, false, Ran::Nothing},   {"none", true, true, Ran::Idle},
        {"accepted", false, true, Ran::Action}, {"accepted", true, true, Ran::Action},
        {"other", false, false, Ran::Nothing},  {"other", true, true, Ran::Idle},
    };
    auto* mug = MakeProp("Mug", ItemType::EmptyMug);
    auto* book = MakeProp("Book", ItemType::Book);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.held) + (c.idle ? " idle on" : " idle off"));
        // A new target for each row, so ran starts at Nothing again.
        auto* target = MakeInteractable(c.idle);
        IPickable* held = std::string(c.held) == "none"       ? nullptr
                          : std::string(c.held) == "accepted" ? static_cast<IPickable*>(mug)
                                                              : static_cast<IPickable*>(book);
        EXPECT_EQ(target->CanInteract(held), c.canInteract);
        // Called even where CanInteract said no, which shows that Interact refuses on its own and
        // does not rely on the caller to ask first.
        target->Interact(held);
        EXPECT_EQ(target->ran, c.ran);
        if (c.ran != Ran::Nothing) {
            EXPECT_EQ(target->with, held) << "the held item is passed on, even unaccepted";
        }
    }
}

TEST_F(BaseInteractableTest, InteractionAction_ReportsUseWithHapticAndUsesTheItem) {
    Recorder<ItemType, InteractionTarget> uses;
    uses.Listen(EventManager::Interactions::ItemUseEvent);
    Recorder<GameHaptic> haptics;
    haptics.Listen(EventManager::Haptics::PlayHaptic);
    auto* target = MakeInteractable(false);
    auto* mug = MakeProp<CountingPickable>("Mug", ItemType::FilledMug);

    target->Interact(mug);
    ASSERT_EQ(uses.calls.size(), 1u);
    EXPECT_EQ(uses.calls[0], std::make_tuple(ItemType::FilledMug, InteractionTarget::CoffeeMachine));
    ASSERT_EQ(haptics.calls.size(), 1u);
    EXPECT_EQ(std::get<0>(haptics.calls[0]), GameHaptic::Success);
    EXPECT_EQ(mug->uses, 1);

    // A prop without a use reaction still counts as used.
    class PlainPickable : public BasePickableObject, public IPickable {
    public:
        eng::Transform& Transform() override { return BasePickableObject::Transform(); }
        game::ItemType ItemType() override { return BasePickableObject::ItemType(); }
        void OnPickUp(eng::Transform& hand) override { BasePickableObject::OnPickUp(hand); }
    };
    // An EmptyMug is on the required list, so the plain prop takes the same item route as the
    // counting one.
    auto* plain = MakeProp<PlainPickable>("Plain", ItemType::EmptyMug);
    target->Interact(plain);
    // The recorders are not cleared in between, so 2 is one report from the mug and one from the
    // plain prop.
    EXPECT_EQ(uses.calls.size(), 2u);
    EXPECT_EQ(haptics.calls.size(), 2u);
}

TEST_F(BaseInteractableTest, IdleInteraction_AwardsExperienceOnlyForSimpleInteraction) {
    Recorder<InteractionTarget> xp;
    xp.Listen(EventManager::Experience::AddInteractExperience);
    auto* target = MakeInteractable(true);
    target->Interact(nullptr);
    EXPECT_TRUE(xp.calls.empty());
    // The same interaction is repeated with just this field changed, so the award can come from
    // nothing else.
    target->experienceType = ExperienceType::SimpleInteraction;
    target->Interact(nullptr);
    ASSERT_EQ(xp.calls.size(), 1u);
    EXPECT_EQ(std::get<0>(xp.calls[0]), InteractionTarget::CoffeeMachine);
}

TEST_F(BaseInteractableTest, FirstFrame_RegistersByTargetAndStartsTheCallOutClock) {
    Recorder<InteractionTarget, BaseInteractable*> registered;
    registered.Listen(EventManager::Interactions::InteractableRegister);
    // Lets the clock run to about 3 s first. A call-out time left at zero would then differ from
    // the current time by far more than the 0.05 s allowed.
    tw.StepSeconds(3.f);
    auto* target = MakeInteractable(false);
    EXPECT_TRUE(registered.calls.empty()) << "not before its first frame";
    tw.Step();
    ASSERT_EQ(registered.calls.size(), 1u);
    EXPECT_EQ(registered.calls[0],
              std::make_tuple(InteractionTarget::CoffeeMachine, static_cast<BaseInteractable*>(target)));
    EXPECT_NEAR(BaseInteractable::lastCallOut, eng::Time::time(), 0.05f);
    EXPECT_FALSE(BaseInteractable::TryCallOut()) << "within 2 s of the last call-out";
    // 2.1 s clears the 2 s gap.
    tw.StepSeconds(2.1f);
    EXPECT_TRUE(BaseInteractable::TryCallOut());
    // The successful call just before restarted the gap, so asking again in the same frame is
    // refused.
    EXPECT_FALSE(BaseInteractable::TryCallOut());
}

TEST_F(BaseInteractableTest, Waypoint_ShowsHintOutlineNearThePlayerAndMainHighlightOverIt) {
    // 29 and 31 units lie on either side of the distance at which the hint goes off.
    eng::Transform* player = MakePlayer({0.f, 0.f, 29.f});
    auto* target = MakeInteractable(false);
    eng::Outline& outline = *target->outline;
    tw.Step();

    target->EnableWaypoint();
    EXPECT_TRUE(target->waypointIndicator->enabled());
    EXPECT_FALSE(outline.enabled()) << "the first check comes 0.1 s after the start";
    // Slightly longer than the 0.1 s between checks, so one check is sure to have run.
    tw.StepSeconds(0.12f);
    EXPECT_TRUE(outline.enabled());
    EXPECT_EQ(outline.outlineMode, eng::OutlineMode::OutlineAll) << "seen through walls";
    EXPECT_FLOAT_EQ(outline.outlineWidth, 4.f);
    EXPECT_EQ(outline.outlineColor, kHintOutlineColor);

    player->SetPosition({0.f, 0.f, 31.f});
    tw.StepSeconds(0.1f);
    EXPECT_FALSE(outline.enabled()) << "gone within 0.1 s at 31 units";

    // Near enough for the hint to show. The checks that run in the next 0.3 s must leave the main
    // highlight's mode, width and colour alone.
    player->SetPosition({0.f, 0.f, 5.f});
    target->OnHighlightStart();
    tw.StepSeconds(0.3f);
    EXPECT_EQ(outline.outlineMode, eng::OutlineMode::OutlineVisible) << "the main highlight wins";
    EXPECT_FLOAT_EQ(outline.outlineWidth, 5.f);
    EXPECT_EQ(outline.outlineColor, eng::Color::Green());

    // Ending the highlight switches the outline off at once. The hint is not redrawn here but at
    // the next distance check, which is why the outline is off first and on 0.12 s later.
    target->OnHighlightEnd();
    EXPECT_FALSE(outline.enabled());
    tw.StepSeconds(0.12f);
    EXPECT_TRUE(outline.enabled()) << "the hint comes back while the player is near";

    target->DisableWaypoint();
    EXPECT_FALSE(outline.enabled());
    EXPECT_FALSE(target->waypointIndicator->enabled());
    // The hint had drawn with width 4 and its own colour, so 5 and green show that the authored
    // values were put back.
    EXPECT_FLOAT_EQ(outline.outlineWidth, 5.f);
    EXPECT_EQ(outline.outlineColor, eng::Color::Green());
    tw.StepSeconds(0.3f);
    EXPECT_FALSE(outline.enabled()) << "no check runs after the waypoint is off";
}

TEST_F(BaseInteractableTest, NoOutline_HighlightDoesNothingButTheMarkerStillWorks) {
    eng::SceneObject* o = world().CreateObject("Door", nullptr);
    auto* indicator = o->AddComponent<eng::WaypointIndicator>();
    indicator->SetEnabled(false);
    o->SetActive(false);
    auto* i = o->AddComponent<BaseInteractable>();
    i->waypointIndicator = indicator;
    o->SetActive(true);
    i->OnHighlightStart();
    // With no outline to draw, the flag stays down and nothing later takes the highlight for
    // active.
    EXPECT_FALSE(i->isShowingMainOutline);
    i->EnableWaypoint();
    EXPECT_TRUE(indicator->enabled());
    // The check exists to switch the outline, so without one it is not started, while the marker
    // still turns on.
    EXPECT_FALSE(i->IsDistanceCheckRunning());
    i->DisableWaypoint();
    EXPECT_FALSE(indicator->enabled());
}

TEST_F(BaseInteractableTest, Table_SetsTheMugDownWhereItCanBePickedAgain) {
    eng::SceneObject* o = world().CreateObject("Table", nullptr);
    o->SetActive(false);
    eng::SceneObject* place = world().CreateObject("Place", &o->transform());
    place->transform().SetLocalPosition({0.f, 0.8f, 0.f});
    auto* table = o->AddComponent<InteractableTable>();
    table->interactableType = InteractionTarget::DiningTable;
    table->requiredItems = {ItemType::EmptyMug};
    table->placePoint = &place->transform();
    o->SetActive(true);
    auto* mug = MakeProp("Mug", ItemType::EmptyMug);
    eng::Transform* hand = MakeHand();
    tw.Step();
    mug->OnPickUp(*hand);
    // The prop joins the hand one frame after OnPickUp, so the parent can't be checked before this
    // step.
    tw.Step();
    ASSERT_EQ(mug->transform().parent(), hand);

    ASSERT_TRUE(table->CanInteract(mug));
    table->Interact(mug);
    // No frame is stepped after Interact: the mug moves to the place point within the call. The
    // collider, the layer and the cleared in-hand state checked next are what let it be picked up
    // again.
    EXPECT_EQ(mug->transform().parent(), &place->transform());
    EXPECT_TRUE(mug->collider->enabled());
    EXPECT_EQ(mug->gameObject().layer(), eng::Layers::NameToLayer("InteractableProps"));
    EXPECT_FALSE(mug->IsInHand());
}

}  // namespace
}  // namespace game::test
