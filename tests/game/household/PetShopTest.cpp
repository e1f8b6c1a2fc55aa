/*
 * Checks a pet shop stand that sleeps until its day, animates its pets while the player is near,
 * and opens the customization panel by a countdown ring or by a tap. The fixture takes the place
 * of the UI on the event hub: it logs requests and keeps the callback that the ring would call
 * when full, so a test can complete the ring at a chosen moment. The saved day, the day-completed
 * flag and the stand's visual target are shared beyond a single stand, so the tests set or clear
 * them around each case.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "game/framework/GameManager.h"
#include "game/framework/UserPrefs.h"
#include "game/household/InteractablePetShop.h"
#include "game/progression/DayData.h"
#include "tests/game/household/ToolChoreTestSupport.h"

namespace game::test {
namespace {

/// A stand with its two pets, the player standing next to it, and the hub's ring and panel entries noted.
class PetShopTest : public ToolChoreTest {
public:
    // The two static values are cleared before the test and again in the destructor, since they
    // outlive the fixture and would otherwise carry over from one test to another.
    PetShopTest() {
        InteractablePetShop::visualTarget = {};
        GameManager::isDayCompleted = false;
        // The ring is not simulated. Its completion callback is stored, and calling ringDone
        // stands for the player waiting until it is full.
        EventManager::UI::StartInteractionCountdown.Attach(this, [this](Callback done) {
            Note("Ring");
            ringDone = std::move(done);
        });
        EventManager::UI::StopInteractionCountdown.Attach(this, [this] { Note("StopRing"); });
        // This event expects the opened panel as its answer; the log entry is what the tests need,
        // so null is returned.
        EventManager::UI::OpenPanel.Attach(this, [this](UIPanels panel, CanvasType) -> eng::SceneObject* {
            Note("Open " + std::string(eng::EnumName(panel)));
            return nullptr;
        });
    }
    // The handlers capture this fixture, so they have to be detached before it is destroyed, or a
    // later event would call into a dead object.
    ~PetShopTest() override {
        EventManager::UI::StartInteractionCountdown.DetachOwner(this);
        EventManager::UI::StopInteractionCountdown.DetachOwner(this);
        EventManager::UI::OpenPanel.DetachOwner(this);
        InteractablePetShop::visualTarget = {};
        GameManager::isDayCompleted = false;
    }

    // The saved day must be set before this call, because the stand decides during its start
    // whether it is already awake. The player is placed two units along x, close enough for the
    // pets to animate once the stand is alive.
    InteractablePetShop* MakeShop(int enablesAtLevel) {
        player = MakePlayer({2.f, 0.f, 0.f});
        eng::SceneObject* o = world().CreateObject("PetShop", nullptr);
        o->SetActive(false);
        o->AddComponent<eng::BoxCollider>();
        auto* shop = o->AddComponent<InteractablePetShop>();
        shop->enablesAtLevel = enablesAtLevel;
        // Loops over the addresses of the two fields so that each receives its own animator. Both
        // start disabled, so an enabled one later shows that the stand switched it on.
        for (auto* pet : {&shop->catAnim, &shop->dogAnim}) {
            auto* anim = world().CreateObject("Pet", &o->transform())->AddComponent<eng::Animator>();
            anim->SetEnabled(false);
            *pet = anim;
        }
        o->SetActive(true);
        tw.Step();
        return shop;
    }

    bool PetsAnimating(InteractablePetShop& shop) {
        return shop.catAnim->enabled() && shop.dogAnim->enabled();
    }

    Callback ringDone;
    eng::Transform* player = nullptr;
};

TEST_F(PetShopTest, TheStandWakesOnceOnItsDayAndStaysAwake) {
    struct Case {
        const char* what;
        int enablesAtLevel;
        int savedDayAtStart;
        // Saved day index at each later day start, and whether the stand is alive after it.
        std::vector<std::pair<int, bool>> dayStarts;
        bool aliveAtStart;
    };
    // enablesAtLevel counts from 1 and the saved day from 0, so a stand for level 3 wakes at saved
    // day 2: day 1 gives 1 + 1 = 2, still too early, and day 2 gives 3. The further start at day 3
    // checks that it stays awake.
    const Case cases[] = {
        {"the default works from the first day", 1, 0, {}, true},
        {"a later save of the default works too", 1, 4, {}, true},
        {"dormant until the third day starts", 3, 0, {{1, false}, {2, true}, {3, true}}, false},
        {"already on its day at start", 3, 2, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UserPrefs::SetValue("CurrentDay", c.savedDayAtStart);
        InteractablePetShop* shop = MakeShop(c.enablesAtLevel);
        EXPECT_EQ(shop->alive(), c.aliveAtStart);
        for (auto [day, alive] : c.dayStarts) {
            UserPrefs::SetValue("CurrentDay", day);
            EventManager::Day::OnDayStart.Raise(nullptr);
            EXPECT_EQ(shop->alive(), alive) << "day " << day;
        }
        // The stand is destroyed at once, so it is gone before the next case raises its day
        // starts.
        world().DestroyImmediate(&shop->gameObject());
        InteractablePetShop::visualTarget = {};
    }
}

// The pets of a stand whose day has not come stay still, however many days start before it.
TEST_F(PetShopTest, ADayStartBeforeTheStandsDayLeavesItsPetsStill) {
    UserPrefs::SetValue("CurrentDay", 0);
    InteractablePetShop* shop = MakeShop(3);
    UserPrefs::SetValue("CurrentDay", 1);
    // Two day starts with the saved day still at 1 show that the stand goes by the saved day and
    // does not count the events.
    EventManager::Day::OnDayStart.Raise(nullptr);
    EventManager::Day::OnDayStart.Raise(nullptr);
    // The same 8 s later find both pets animating once the day has come, so their stillness here
    // is due to the day and not to a short wait.
    tw.StepSeconds(8.f);
    EXPECT_FALSE(PetsAnimating(*shop));

    UserPrefs::SetValue("CurrentDay", 2);
    EventManager::Day::OnDayStart.Raise(nullptr);
    tw.StepSeconds(8.f);
    EXPECT_TRUE(PetsAnimating(*shop));
    // Walking away freezes them in their pose.
    player->SetPosition({10.f, 0.f, 0.f});
    tw.StepSeconds(1.5f);
    EXPECT_FALSE(shop->catAnim->enabled());
    EXPECT_FALSE(shop->dogAnim->enabled());
}

TEST_F(PetShopTest, TheRingOpensThePetTabOnlyWhileAliveAndTheDayIsOnButATapAlwaysDoes) {
    struct Case {
        const char* what;
        int enablesAtLevel;
        bool dayCompleted;
        std::vector<std::string> onEntry;
    };
    const Case cases[] = {
        {"alive, day on", 1, false, {"Ring"}},
        {"dormant", 3, false, {}},
        {"the day is over", 1, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UserPrefs::SetValue("CurrentDay", 0);
        InteractablePetShop* shop = MakeShop(c.enablesAtLevel);
        GameManager::isDayCompleted = c.dayCompleted;
        // Clears whatever was logged while the stand was built, so that only the player's entry is
        // compared.
        events.clear();
        eng::Collider* body = player->gameObject().AddComponent<eng::BoxCollider>();
        player->gameObject().tag = "Player";
        // The trigger is called by hand with a collider on an object tagged Player, so the result
        // does not hang on a physics step.
        shop->OnTriggerEnter(*body);
        EXPECT_EQ(events, c.onEntry);

        events.clear();
        // Runs in all three cases: a tap opens the panel even when the stand is dormant or the day
        // is over. The panel comes first in the log and the ring is stopped after it, the reverse
        // of the order for a full ring.
        shop->IdleInteraction(nullptr);
        EXPECT_EQ(events, (std::vector<std::string>{"Open UI_Customization", "StopRing"}));
        world().DestroyImmediate(&shop->gameObject());
        world().DestroyImmediate(&player->gameObject());
        InteractablePetShop::visualTarget = {};
        GameManager::isDayCompleted = false;
    }
}

TEST_F(PetShopTest, AFullRingOpensTheShopUnlessTheDayJustEnded) {
    for (bool dayEnded : {false, true}) {
        SCOPED_TRACE(dayEnded ? "day just ended" : "day on");
        UserPrefs::SetValue("CurrentDay", 0);
        InteractablePetShop* shop = MakeShop(1);
        eng::Collider* body = player->gameObject().AddComponent<eng::BoxCollider>();
        player->gameObject().tag = "Player";
        shop->OnTriggerEnter(*body);
        ASSERT_TRUE(ringDone);
        // The flag changes between the entry and the end of the ring, so a check made only on
        // entry would not be enough: the stand has to look again when the ring is full.
        GameManager::isDayCompleted = dayEnded;
        events.clear();
        ringDone();
        const std::vector<std::string> expected =
            dayEnded ? std::vector<std::string>{"StopRing"}
                     : std::vector<std::string>{"StopRing", "Open UI_Customization"};
        EXPECT_EQ(events, expected);
        world().DestroyImmediate(&shop->gameObject());
        world().DestroyImmediate(&player->gameObject());
        InteractablePetShop::visualTarget = {};
        GameManager::isDayCompleted = false;
        // Emptied so that the assertion in the next round can pass only if a new ring was started.
        ringDone = {};
    }
}

}  // namespace
}  // namespace game::test
