/*
 * Checks that the game manager stops and restarts time on request, clears its flags, stays a
 * single instance and starts the music. The fixture's constructor loads the gameplay scene, and
 * the requests reach the manager through hub entries, so it has to be active to handle them. A
 * plain resume depends on how many panels are open, while the forced one does not.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "game/framework/GameManager.h"
#include "game/framework/UIPanel.h"
#include "tests/game/framework/FrameworkTestSupport.h"

namespace game::test {
namespace {

class GameManagerTest : public FrameworkTest {
public:
    // ASSERT_TRUE returns on failure and so cannot be used in a constructor; a failed load is
    // recorded here and the test body still runs.
    GameManagerTest() { EXPECT_TRUE(LoadGameplay()); }
    static void Pause() { EventManager::Game::PauseTimeScale.Raise(); }
    static void Resume() { EventManager::Game::ResumeTimeScale.Raise(); }
    static void Force() { EventManager::Game::ResumeTimeScaleForceFully.Raise(); }
};

TEST_F(GameManagerTest, GameManager_ResumeWaitsUntilNoPanelIsOpenUnlessForced) {
    Pause();
    EXPECT_EQ(eng::Time::timeScale(), 0.f);
    Resume();
    EXPECT_EQ(eng::Time::timeScale(), 1.f) << "no panel open";

    Pause();
    auto* first = OpenPanel()->GetComponent<UIPanel>();
    // Opening the same panel twice gives two separate panels, so the number open goes 2, 1, 0 as
    // they close.
    auto* second = OpenPanel()->GetComponent<UIPanel>();
    Resume();
    EXPECT_EQ(eng::Time::timeScale(), 0.f) << "two panels open";
    first->Close();
    Resume();
    EXPECT_EQ(eng::Time::timeScale(), 0.f) << "one panel still open";
    second->Close();
    Resume();
    EXPECT_EQ(eng::Time::timeScale(), 1.f) << "every panel closed";

    Pause();
    OpenPanel();
    Force();
    EXPECT_EQ(eng::Time::timeScale(), 1.f) << "forced with a panel open";
}

TEST_F(GameManagerTest, GameManager_CreationClearsTheDayFlagAndThePopupSwitch) {
    GameManager::isDayCompleted = true;
    PopUpManager::SetPopUpDisabled(true);
    // Both flags were set after the fixture's own load, so it takes this second load, with its new
    // manager, to clear them.
    ASSERT_TRUE(LoadGameplay());
    EXPECT_FALSE(GameManager::isDayCompleted);
    EXPECT_FALSE(PopUpManager::PopUpDisabled());
    ASSERT_NE(GameManager::Instance(), nullptr);
    EXPECT_EQ(&GameManager::Instance()->gameObject(), tw.Find("GameManager"));
}

TEST_F(GameManagerTest, GameManager_ASecondManagerDestroysItselfAndTheFirstStaysInstance) {
    GameManager* first = GameManager::Instance();
    eng::SceneObject* extra = tw.world().CreateObject("SecondManager");
    extra->AddComponent<GameManager>();
    tw.Step();
    EXPECT_EQ(GameManager::Instance(), first);
    EXPECT_EQ(tw.Find("SecondManager"), nullptr);

    tw.world().Destroy(&first->gameObject());
    tw.Step();
    EXPECT_EQ(GameManager::Instance(), nullptr) << "a destroyed manager no longer counts";
}

TEST_F(GameManagerTest, GameManager_ReactivatedManagerHandlesEachRequestOnce) {
    eng::SceneObject* manager = tw.Find("GameManager");
    manager->SetActive(false);
    EXPECT_EQ(EventManager::Game::PauseTimeScale.HandlerCount(), 0u);
    manager->SetActive(true);
    // Deactivating took the handler off and activating puts it back. A count of 2 would mean that
    // one request is handled twice.
    EXPECT_EQ(EventManager::Game::PauseTimeScale.HandlerCount(), 1u);
    EXPECT_EQ(EventManager::Game::ResumeTimeScale.HandlerCount(), 1u);
    EXPECT_EQ(EventManager::Game::ResumeTimeScaleForceFully.HandlerCount(), 1u);
}

TEST_F(GameManagerTest, GameManager_StartsTheGameplayMusicOnItsFirstFrame) {
    int calls = 0;
    float volume = -1.f, from = -1.f;
    int owner = 0;
    EventManager::Sounds::ChangeAndPlayMusic.Attach(
        &owner, [&](std::shared_ptr<eng::AudioClip>, float v, float f) { ++calls, volume = v, from = f; });
    // The handler is attached before this load so that it hears the new manager's first frame. Two
    // steps with one call show that the second frame does not start the music again.
    ASSERT_TRUE(LoadGameplay());
    tw.Step(2);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(volume, 0.8f);
    EXPECT_FLOAT_EQ(from, 0.f);
}

}  // namespace
}  // namespace game::test
