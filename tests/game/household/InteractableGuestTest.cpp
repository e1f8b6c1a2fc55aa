/*
 * Checks a chat with a guest, from the task that arms the spot to the single report at the end. A
 * task with a step at the spot, first or later, turns the idle action on. Interacting locks input
 * and walks the player's body to the standing point; when the talk time is over, input is
 * unlocked, the use is reported and the spot is disarmed. The walk and the talk run side by side,
 * so a very short talk ends first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Format.h"
#include "game/framework/EventManager.h"
#include "game/household/HouseholdTypes.h"
#include "game/household/InteractableGuest.h"
#include "game/progression/Task.h"
#include "tests/game/PlayerFixture.h"
#include "tests/game/household/ToolChoreTestSupport.h"

namespace game::test {
namespace {

/// A chat spot with its standing point, the body to walk there, and the hub entries of a chat in order.
class InteractableGuestTest : public InteractionTest {
public:
    InteractableGuestTest() {
        RegisterHouseholdTypes();
        player = PlayerFixture::Build(world(), {.body = true, .pivot = true, .hands = false});
        eng::SceneObject* o = world().CreateObject("ChatSpot", nullptr);
        // Activated only after its type, standing point and look target are set.
        o->SetActive(false);
        o->transform().SetPosition({0.f, 0.5f, 4.f});
        spot = o->AddComponent<InteractableGuest>();
        spot->interactableType = InteractionTarget::Guest;
        eng::SceneObject* stand = world().CreateObject("StandPoint", nullptr);
        // Stands 1.5 m short of the spot at z = 4, so the body's z tells whether the walk has
        // finished.
        stand->transform().SetPosition({0.f, 0.f, 2.5f});
        spot->targetTransform = &stand->transform();
        spot->targetLookAt = &o->transform();
        o->SetActive(true);
        tw.Step();
        // Builds a handler that logs a fixed word. It keeps only the pointer, so it has to be
        // given string literals.
        auto note = [this](const char* name) { return [this, name] { events.push_back(name); }; };
        EventManager::InputEvents::DisableInput.Attach(this, note("Lock"));
        EventManager::InputEvents::EnableInput.Attach(this, note("Unlock"));
        EventManager::Interactions::ItemUseEvent.Attach(
            this, [this](ItemType item, InteractionTarget target) {
                events.push_back(eng::Format("Use {} {}", eng::EnumName(item), eng::EnumName(target)));
            });
    }
    ~InteractableGuestTest() override {
        // The handlers write to this fixture's events, so they are detached before that list is
        // destroyed.
        EventManager::InputEvents::DisableInput.DetachOwner(this);
        EventManager::InputEvents::EnableInput.DetachOwner(this);
        EventManager::Interactions::ItemUseEvent.DetachOwner(this);
    }

    PlayerFixture player;
    InteractableGuest* spot = nullptr;
    std::vector<std::string> events;
};

TEST_F(InteractableGuestTest, ATaskThatAsksForTheChatArmsTheSpotOnceAndOneChatReportsOnce) {
    struct Case {
        const char* what;
        std::vector<InteractionTarget> steps;
        bool arms;
    };
    const Case cases[] = {
        {"another target", {InteractionTarget::Fridge}, false},
        {"a later step at the spot", {InteractionTarget::Fridge, InteractionTarget::Guest}, true},
        {"two steps at the spot", {InteractionTarget::Guest, InteractionTarget::Guest}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, as otherwise the third would pass on the arming left by the
        // second.
        spot->hasIdleAction = false;
        EventManager::Tasks::OnTaskActivated.Raise(TaskThrough(c.steps));
        EXPECT_EQ(spot->HasIdleAction(), c.arms);
    }
    events.clear();
    // The last case left the spot armed by a task with two steps there. The null item stands for
    // an empty hand and is reported as None.
    spot->Interact(nullptr);
    EXPECT_TRUE(spot->chatting());
    // At 1.1 s the walk is over but the talk is not, so Lock is the only entry. At 3.1 s the talk
    // has ended too.
    tw.StepSeconds(1.1f);
    eng::Transform& body = player.root->transform();
    EXPECT_NEAR(body.position().z, 2.5f, 1e-3f) << "walked to the standing point";
    EXPECT_EQ(events, (std::vector<std::string>{"Lock"}));
    tw.StepSeconds(2.f);
    EXPECT_EQ(events, (std::vector<std::string>{"Lock", "Unlock", "Use None Guest"}));
    EXPECT_FALSE(spot->HasIdleAction()) << "the chat is over";
    EXPECT_FALSE(spot->CanInteract(nullptr));
}

TEST_F(InteractableGuestTest, AChatOfNoLengthEndsBeforeTheWalkHasFinished) {
    // With no talk time the chat ends within the first step, while the body has barely left its
    // start.
    spot->talkTime = 0;
    spot->hasIdleAction = true;
    spot->Interact(nullptr);
    tw.Step();
    EXPECT_EQ(events, (std::vector<std::string>{"Lock", "Unlock", "Use None Guest"}));
    // Above 0 shows that the walk did begin, and below 2.4 that it has not reached the standing
    // point at 2.5.
    EXPECT_GT(player.root->transform().position().z, 0.f);
    EXPECT_LT(player.root->transform().position().z, 2.4f) << "still on the way";
}

}  // namespace
}  // namespace game::test
