/*
 * Checks how a locked area opens when its day comes: with a camera show the first time, quietly
 * afterwards or when it has no camera. MakeHome builds one area with its door, blocker and
 * manager, and the saved preferences decide which path the manager takes. Tests then step time
 * through the show and watch input events, the door, the blocker and the saved flag. The remaining
 * tests ask whether an area is unlocked and cover renderers that join or leave it.
 */
#include <gtest/gtest.h>

#include "engine/platform/Preferences.h"
#include "engine/render/MeshRenderer.h"
#include "game/framework/EventManager.h"
#include "game/framework/UserPrefs.h"
#include "game/interaction/Interactable_SingleDoor.h"
#include "game/interaction/InteractionTypes.h"
#include "game/player/AreaManager.h"
#include "game/player/SelfieMode.h"
#include "tests/game/player/PlayerTestSupport.h"
#include "tests/support/Recorder.h"

namespace game::test {
namespace {

class AreaManagerTest : public PlayerTest {
public:
    AreaManagerTest() {
        eng::RegisterEngineTypes();
        RegisterInteractionTypes();
        RegisterPlayerTypes();
    }

    // Plain pointers to objects that live in the test world; camera stays null when the home is
    // built without one.
    struct Home {
        AreaManager* manager = nullptr;
        Area* area = nullptr;
        Interactable_SingleDoor* door = nullptr;
        eng::SceneObject* blocker = nullptr;
        eng::SceneObject* camera = nullptr;
    };

    /// A bathroom shut by one locked door and one blocker, with or without its show camera.
    Home MakeHome(int unlockDay, bool withCamera) {
        Home h;
        eng::SceneObject* doorObject = tw.world().CreateObject("Door", nullptr);
        h.door = doorObject->AddComponent<Interactable_SingleDoor>();
        h.door->isUnlocked = false;
        h.blocker = tw.world().CreateObject("LaundryPile", nullptr);
        eng::SceneObject* areaObject = tw.world().CreateObject("BathRoom", nullptr);
        h.area = areaObject->AddComponent<Area>();
        h.area->areaName = AreaName::BathRoom;
        h.area->unlockDay = unlockDay;
        h.area->doors = {h.door};
        h.area->lockedItems = {h.blocker};
        if (withCamera) {
            h.camera = tw.world().CreateObject("UnlockCamera", &areaObject->transform());
            h.camera->SetActive(false);
            h.area->unlockCamera = h.camera;
        }
        eng::SceneObject* m = tw.world().CreateObject("AreaManager", nullptr);
        // The manager wakes only after its area list is filled, so its first pass already has the
        // area to work on.
        m->SetActive(false);
        h.manager = m->AddComponent<AreaManager>();
        h.manager->allAreas = {h.area};
        m->SetActive(true);
        return h;
    }

    // Open means that the door may be used and the blocker is gone. It says nothing about the door
    // standing open, which is the separate isOpen.
    static bool Open(const Home& h) { return h.door->isUnlocked && !h.blocker->activeSelf(); }
};

TEST_F(AreaManagerTest, Unlock_ShowsOnceOnItsDayAndOpensQuietlyAfterwards) {
    struct Case {
        const char* what;
        int savedIndex;
        bool shownBefore;
        bool withCamera;
        bool expectShow;
        bool expectOpen;
    };
    // The area opens on day 3 (saved index 2).
    const Case cases[] = {
        {"a day early", 1, false, true, false, false},
        {"its day", 2, false, true, true, true},
        {"its day, no camera", 2, false, false, false, true},
        {"a later day, never shown", 4, false, true, true, true},
        {"a later day, shown before", 4, true, true, false, true},
        {"its day again after a restart", 2, true, true, false, true},
    };
    Recorder<> inputOff;
    // A show turns input off when it starts, so the number of these events counts the shows.
    inputOff.Listen(EventManager::InputEvents::DisableInput);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Wiping comes first, because it would also erase the day and the unlocked flag written
        // just below.
        eng::Preferences::DeleteAll();
        eng::Preferences::SetInt("CurrentDay", c.savedIndex);
        if (c.shownBefore) UserPrefs::SetAreaUnlocked(AreaName::BathRoom);
        inputOff.calls.clear();
        Home h = MakeHome(3, c.withCamera);

        // The scene load runs the pass itself; a day start runs it again.
        tw.Step();
        EventManager::Day::StartDay.Raise();
        // Half a second is inside the show but before the blockers go at two seconds. The four
        // seconds added later bring the total to about 4.5, after the show has ended.
        tw.StepSeconds(0.5f);
        EXPECT_EQ(inputOff.calls.size(), c.expectShow ? 1u : 0u) << "the show plays at most once";
        if (c.expectShow) {
            EXPECT_TRUE(h.camera->activeSelf());
            EXPECT_FALSE(Open(h)) << "the blockers go two seconds into the show";
        } else {
            EXPECT_EQ(Open(h), c.expectOpen);
        }
        tw.StepSeconds(4.f);
        EXPECT_EQ(Open(h), c.expectOpen);
        // The unlock is remembered on the quiet path too, as in the row without a camera.
        EXPECT_EQ(UserPrefs::IsAreaUnlocked(AreaName::BathRoom), c.expectOpen || c.shownBefore);
        EXPECT_EQ(h.door->isOpen, c.expectShow) << "only the show swings the door open";
        if (h.camera) {
            EXPECT_FALSE(h.camera->activeSelf());
        }

        EventManager::Day::StartDay.Raise();
        tw.StepSeconds(0.5f);
        EXPECT_EQ(inputOff.calls.size(), c.expectShow ? 1u : 0u) << "the next day start is quiet";
        // The old manager must stop listening before the next row, or its reaction to that row's
        // day start could add to the shared count.
        h.manager->gameObject().SetActive(false);
        h.area->gameObject().SetActive(false);
    }
}

TEST_F(AreaManagerTest, Unlock_ASelfieOpenWhenTheShowEndsKeepsInputOff) {
    for (bool selfieOpen : {false, true}) {
        SCOPED_TRACE(selfieOpen ? "selfie open" : "no selfie");
        eng::Preferences::DeleteAll();
        eng::Preferences::SetInt("CurrentDay", 2);
        Recorder<> inputOn;
        inputOn.Listen(EventManager::InputEvents::EnableInput);
        Home h = MakeHome(3, true);
        // No day start is raised in this test: the pass made on loading is enough to begin the
        // show.
        tw.Step();
        tw.StepSeconds(0.5f);
        // Set half a second in, while the show is running, so that the selfie is open at the
        // moment the show would give input back.
        SelfieMode::isSelfieOpen = selfieOpen;
        tw.StepSeconds(4.f);
        // The flag is static, so it is cleared before anything else can read it.
        SelfieMode::isSelfieOpen = false;
        EXPECT_TRUE(Open(h));
        EXPECT_EQ(inputOn.calls.size(), selfieOpen ? 0u : 1u) << "closing the selfie gives input back";
        h.manager->gameObject().SetActive(false);
        h.area->gameObject().SetActive(false);
    }
}

TEST_F(AreaManagerTest, CheckAreaUnlocked_CountsFromTheSavedDayBeforeAnyUnlock) {
    Home h = MakeHome(5, true);
    // No frame is stepped, so no unlock has run and the answer rests on the saved day alone. Saved
    // 3 is day 4 and still locked; saved 4 is day 5 and unlocked.
    for (int saved = 0; saved <= 5; ++saved) {
        eng::Preferences::SetInt("CurrentDay", saved);
        EXPECT_EQ(AreaManager::CheckAreaUnlocked.Raise(AreaName::BathRoom),
                  std::optional<bool>(saved + 1 >= 5))
            << "day " << saved + 1;
    }
    EXPECT_EQ(AreaManager::CheckAreaUnlocked.Raise(AreaName::Stairs), std::optional<bool>(false))
        << "an area the manager does not know reads as locked";
    h.manager->gameObject().SetActive(false);
    // This checks for an empty optional. An answer of false, as for the unknown area above, would
    // fail here.
    EXPECT_FALSE(AreaManager::CheckAreaUnlocked.Raise(AreaName::BathRoom)) << "no answer without a manager";
}

TEST_F(AreaManagerTest, Renderers_RegisterOnceWithTheirOwnAreaAndTakeItsState) {
    Home h = MakeHome(1, false);
    // The area is switched off first, so a renderer that joins has a state to take over that
    // differs from its own.
    h.area->TurnOff();
    auto* r = tw.world().CreateObject("Towel", nullptr)->AddComponent<eng::MeshRenderer>();
    std::vector<eng::Renderer*> renderers{r};
    AreaItemHooks::RegisterItem(AreaName::Stairs, renderers);
    EXPECT_TRUE(h.area->meshRenderers.empty()) << "another area's renderer";
    AreaItemHooks::RegisterItem(AreaName::BathRoom, renderers);
    // Registering the same renderer again must leave one entry.
    AreaItemHooks::RegisterItem(AreaName::BathRoom, renderers);
    EXPECT_EQ(h.area->meshRenderers.size(), 1u);
    EXPECT_FALSE(r->enabled()) << "it takes the area's state";
    h.area->TurnOn();
    EXPECT_TRUE(r->enabled());
    AreaItemHooks::UnRegisterItem(AreaName::BathRoom, renderers);
    EXPECT_TRUE(h.area->meshRenderers.empty());
    // The renderer was on when it left, so it would go dark here if the area still held on to it.
    h.area->TurnOff();
    EXPECT_TRUE(r->enabled()) << "an unregistered renderer is left alone";
}

}  // namespace
}  // namespace game::test
