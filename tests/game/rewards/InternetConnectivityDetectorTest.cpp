/*
 * Checks the gate that interrupts the game when the device is offline and a connection is
 * required. Game-time ticks drive a count, a check that is due reads reachability, and an offline
 * answer opens a panel and pauses time until the connection is back. The first fixture answers the
 * panel, pause and resume events itself and only counts them, which shows what the gate asks for.
 * The second uses the real panel system and a working time scale, which shows whether the game
 * really stops and runs again.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/backend/EngineTypes.h"
#include "engine/platform/Reachability.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "game/framework/EventManager.h"
#include "game/framework/FrameworkTypes.h"
#include "game/framework/KitRemoteConfig.h"
#include "game/framework/PopUpManager.h"
#include "game/framework/UIManager.h"
#include "game/rewards/InternetConnectivityDetector.h"
#include "game/rewards/RewardsTypes.h"
#include "game/rewards/UI_InternetConnectivity.h"
#include "tests/game/framework/RemoteValues.h"
#include "tests/support/TestWorld.h"

namespace game::test {
namespace {

/// The gate on its own, its panel requests answered by the test.
class InternetGateTest : public ::testing::Test {
protected:
    // The pause and resume handlers only count and leave the time scale as it is. A test can
    // therefore set the scale itself and see which requests the gate makes.
    InternetGateTest() {
        EventManager::UI::OpenPanel.Attach(
            this, [this](UIPanels panel, CanvasType canvas) -> eng::SceneObject* {
                EXPECT_EQ(panel, UIPanels::UI_InternetConnectivity);
                EXPECT_EQ(canvas, CanvasType::Overlay);
                ++panelsAsked;
                return panelShown ? tw.world().CreateObject("UI_InternetConnectivity") : nullptr;
            });
        EventManager::Game::PauseTimeScale.Attach(this, [this] { ++pauses; });
        EventManager::Game::ResumeTimeScale.Attach(this, [this] { ++resumes; });
        gate = tw.world().CreateObject("Gate")->AddComponent<InternetConnectivityDetector>();
        // One frame lets the new component start before a test uses it.
        tw.Step();
    }
    // Reachability, the requirement, the popup switch and the time scale are global, so each is
    // put back; otherwise an offline or paused state would carry over into the next test.
    ~InternetGateTest() override {
        EventManager::UI::OpenPanel.DetachOwner(this);
        EventManager::Game::PauseTimeScale.DetachOwner(this);
        EventManager::Game::ResumeTimeScale.DetachOwner(this);
        eng::Reachability::SetOverride(std::nullopt);
        eng::sdk::GameAnalyticsSdk::Shutdown();
        InternetConnectivityDetector::internetRequired = false;
        PopUpManager::SetPopUpDisabled(false);
        eng::Time::SetTimeScale(1.f);
    }
    void SetOnline(bool online) {
        eng::Reachability::SetOverride(online ? eng::NetworkReachability::ReachableViaLocalAreaNetwork
                                              : eng::NetworkReachability::NotReachable);
    }
    /// One check to its end: it reads reachability at once and restarts the count a frame later.
    void RunCheck() {
        // The call only begins the check. The two frames are needed for the part that follows a
        // frame later, the pause and the restart of the count.
        gate->CheckInternet();
        tw.Step(2);
    }
    // Two frames follow every tick, so a check started by one tick is finished before the next
    // tick counts.
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) {
            EventManager::Timer::OnTickGameTime.Raise();
            tw.Step(2);
        }
    }

    eng::test::TestWorld tw;
    InternetConnectivityDetector* gate = nullptr;
    bool panelShown = true;
    int panelsAsked = 0;
    int pauses = 0;
    int resumes = 0;
};

TEST_F(InternetGateTest, CheckOpensThePanelOnlyWhenTheDeviceIsOffline) {
    struct Case {
        const char* name;
        std::optional<eng::NetworkReachability> reachability;
        bool panel;
    };
    const Case cases[] = {
        {"offline", eng::NetworkReachability::NotReachable, true},
        {"on carrier data", eng::NetworkReachability::ReachableViaCarrierDataNetwork, false},
        {"on the local network", eng::NetworkReachability::ReachableViaLocalAreaNetwork, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        panelsAsked = pauses = 0;
        // The offline case leaves this flag set, so it is cleared for the cases that follow it.
        gate->_isInternetPopupOpen = false;
        // Any count other than 0 would do; it makes the later restart visible.
        gate->_timePassed = 7;
        eng::Reachability::SetOverride(c.reachability);
        gate->CheckInternet();
        EXPECT_EQ(panelsAsked, c.panel ? 1 : 0) << "the answer is there in the frame of the check";
        EXPECT_EQ(gate->_timePassed, 7) << "the count restarts a frame later";
        tw.Step(2);
        EXPECT_EQ(pauses, c.panel ? 1 : 0);
        EXPECT_EQ(gate->_isInternetPopupOpen, c.panel);
        EXPECT_EQ(gate->_timePassed, 0);
    }
}

TEST_F(InternetGateTest, TimedChecksRunOnlyWhenRequiredAndWaitForPopupsToBeAllowed) {
    SetOnline(false);
    // While no connection is required the ticks aren't even counted, so switching the requirement
    // on later starts a full interval from 0.
    Ticks(25);
    EXPECT_EQ(panelsAsked, 0) << "not required: no timed check";
    EXPECT_EQ(gate->_timePassed, 0);

    ASSERT_TRUE(DeliverRemoteValue(tw, InternetConnectivityDetector::InternetReqKey, "1"));
    // The delivered value takes effect only when this event makes the gate read it.
    KitRemoteConfig::OnRemoteConfigsUpdated.Raise();
    ASSERT_TRUE(InternetConnectivityDetector::internetRequired);

    PopUpManager::SetPopUpDisabled(true);
    // The count goes on while popups are off and reaches 12 instead of starting over, so the check
    // stays due and a single tick is enough once popups are allowed.
    Ticks(12);
    EXPECT_EQ(panelsAsked, 0) << "held back while popups are off";
    EXPECT_EQ(gate->_timePassed, 12);
    PopUpManager::SetPopUpDisabled(false);
    Ticks(1);
    EXPECT_EQ(panelsAsked, 1) << "the first tick that allows it checks";
    Ticks(20);
    EXPECT_EQ(panelsAsked, 1) << "no counting while the panel is up";
}

TEST_F(InternetGateTest, ReconnectingResumesOnlyAGameThePanelPaused) {
    SetOnline(false);
    // With 1 the game was running when the panel came, so reconnecting must resume it. With 0
    // something else had stopped it, and the gate must leave it stopped.
    for (float scale : {1.f, 0.f}) {
        SCOPED_TRACE(scale);
        resumes = 0;
        eng::Time::SetTimeScale(scale);
        RunCheck();
        gate->OnInternetConnected();
        EXPECT_EQ(resumes, scale > 0.9f ? 1 : 0);
        EXPECT_FALSE(gate->_isInternetPopupOpen);
    }
}

// The gate pauses even though no panel came back, so it has to resume by itself: without a panel
// there is nothing for the player to press, and the game would stay stopped.
TEST_F(InternetGateTest, WithoutAPanelTheGameIsNotLeftPaused) {
    panelShown = false;
    SetOnline(false);
    RunCheck();
    EXPECT_EQ(panelsAsked, 1);
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(resumes, 1);
    EXPECT_FALSE(gate->_isInternetPopupOpen);
}

/// The gate in play: the panel system opens the shipped panel and counts it, and a resume lets time run
/// only while no panel is open, as the game manager does. The check reads reachability alone here.
class InternetGateInPlayTest : public ::testing::Test {
protected:
    InternetGateInPlayTest() {
        eng::RegisterEngineTypes();
        RegisterFrameworkTypes();
        RegisterRewardsTypes();
        // The open count is static and may still hold panels from an earlier test, which would
        // keep the resume handler below from letting time run.
        UIManager::ResetOpenCount();
        tw.world().CreateObject("UIManager")->AddComponent<UIManager>();
        EventManager::Game::PauseTimeScale.Attach(this, [] { eng::Time::SetTimeScale(0.f); });
        // Makes the order of closing and resuming matter: a resume raised while the panel is still
        // counted does nothing, and no second one follows.
        EventManager::Game::ResumeTimeScale.Attach(this, [] {
            if (!UIManager::IsUIOpen()) eng::Time::SetTimeScale(1.f);
        });
        gate = tw.world().CreateObject("Gate")->AddComponent<InternetConnectivityDetector>();
        tw.Step();
    }
    ~InternetGateInPlayTest() override {
        EventManager::Game::PauseTimeScale.DetachOwner(this);
        EventManager::Game::ResumeTimeScale.DetachOwner(this);
        eng::Reachability::SetOverride(std::nullopt);
        eng::sdk::GameAnalyticsSdk::Shutdown();
        InternetConnectivityDetector::internetRequired = false;
        PopUpManager::SetPopUpDisabled(false);
        UIManager::ResetOpenCount();
        eng::Time::SetTimeScale(1.f);
    }
    static void SetOnline(bool online) {
        eng::Reachability::SetOverride(online ? eng::NetworkReachability::ReachableViaLocalAreaNetwork
                                              : eng::NetworkReachability::NotReachable);
    }
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) {
            EventManager::Timer::OnTickGameTime.Raise();
            tw.Step(2);
        }
    }
    // Searches the world on every call and gives null once the panel is gone, so a result
    // shouldn't be kept across a step that may close it.
    UI_InternetConnectivity* Panel() { return tw.world().FindObjectOfType<UI_InternetConnectivity>(); }

    eng::test::TestWorld tw;
    InternetConnectivityDetector* gate = nullptr;
};

// Each case runs past one interval and compares the outcome with the table. Only a required
// connection that is missing, with popups allowed and no other panel open, brings up the gate's
// panel. Time that was already stopped doesn't prevent that, but it stays stopped after
// reconnecting.
TEST_F(InternetGateInPlayTest, TimedCheckPausesBehindThePanelAndReconnectingResumesOnlyWhatItPaused) {
    struct Case {
        const char* name;
        bool required;
        bool reachable;
        bool otherPanelOpen;
        bool popupsOff;
        bool alreadyPaused;
        bool panel;
        float timeAfterReconnecting;
    };
    const Case cases[] = {
        {"not required, offline", false, false, false, false, false, false, 1.f},
        {"required, online", true, true, false, false, false, false, 1.f},
        {"required, offline", true, false, false, false, false, true, 1.f},
        {"required, offline, a panel open", true, false, true, false, false, false, 0.f},
        {"required, offline, popups off", true, false, false, true, false, false, 1.f},
        {"required, offline, time already stopped", true, false, false, false, true, true, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gate->_timePassed = 0;
        // Set directly instead of through a remote value, because this test is about the timed
        // check and not about reading the setting.
        InternetConnectivityDetector::internetRequired = c.required;
        SetOnline(c.reachable);
        PopUpManager::SetPopUpDisabled(c.popupsOff);
        // The other panel is opened without a pause of its own here, so the stopped time that goes
        // with it is set by hand.
        eng::Time::SetTimeScale(c.alreadyPaused || c.otherPanelOpen ? 0.f : 1.f);
        eng::SceneObject* other = nullptr;
        if (c.otherPanelOpen) {
            other = EventManager::UI::OpenPanel.Raise(UIPanels::UI_Popup_RateUs, CanvasType::Overlay)
                        .value_or(nullptr);
            ASSERT_NE(other, nullptr);
        }
        // Two ticks more than the interval make sure that the check has come due.
        Ticks(gate->internetCheckInterval + 2);
        ASSERT_EQ(Panel() != nullptr, c.panel);
        EXPECT_EQ(gate->_isInternetPopupOpen, c.panel);
        if (c.panel) {
            EXPECT_EQ(eng::Time::timeScale(), 0.f);
            // Ticks that go on behind the open panel must not bring up a second one.
            Ticks(15);
            EXPECT_EQ(tw.world().FindObjectsOfType<UI_InternetConnectivity>().size(), 1u)
                << "no count while open";
            SetOnline(true);
            // Goes the player's way, through the button. The panel waits CheckDelay before it
            // looks at the connection, and the extra 0.2 s leaves room for it to close.
            Panel()->tryAgainButton.Get()->onClick.Invoke();
            tw.StepSeconds(UI_InternetConnectivity::CheckDelay + 0.2f);
            EXPECT_EQ(Panel(), nullptr);
            EXPECT_FALSE(gate->_isInternetPopupOpen);
            EXPECT_EQ(UIManager::openCount(), 0);
        }
        // Resuming while the panel still counted as open would leave the game stopped for good.
        EXPECT_EQ(eng::Time::timeScale(), c.timeAfterReconnecting);
        if (other) {
            tw.world().DestroyImmediate(other);
            // The check waited for the panel to go, and runs at the next tick.
            Ticks(1);
            EXPECT_NE(Panel(), nullptr);
            if (UI_InternetConnectivity* p = Panel()) tw.world().DestroyImmediate(&p->gameObject());
            // The panel was destroyed from outside and the gate never heard of a reconnection.
            // Left set, the flag would hold back counting in the next case and fail its check that
            // no panel is open.
            gate->_isInternetPopupOpen = false;
        }
        // The next case must begin with no panel counted, or its resume would be ignored.
        UIManager::ResetOpenCount();
    }
}

// The steps build on one another. "1" switches the requirement on, "1.5" and "yes" are refused
// with a warning and leave it on, and "0" switches it off. "2" is a whole number, so it brings no
// warning, but it doesn't switch the requirement on.
TEST_F(InternetGateInPlayTest, ARequirementThatIsNotAWholeNumberKeepsTheOneInUse) {
    const struct {
        const char* text;
        bool whole;
        bool required;
    } steps[] = {{"1", true, true},
                 {"1.5", false, true},
                 {"yes", false, true},
                 {"0", true, false},
                 {"2", true, false}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.text);
        const std::string warning = std::string("internetReq \"") + step.text + "\" is not a whole number";
        // The log keeps growing through the test, so the count before the step is taken and only
        // the difference is judged.
        const int warned = tw.log().Count(warning);
        eng::sdk::GameAnalyticsSdk::Shutdown();
        ASSERT_TRUE(DeliverRemoteValue(tw, InternetConnectivityDetector::InternetReqKey, step.text));
        KitRemoteConfig::OnRemoteConfigsUpdated.Raise();
        EXPECT_EQ(InternetConnectivityDetector::internetRequired, step.required);
        EXPECT_EQ(tw.log().Count(warning) - warned, step.whole ? 0 : 1);
    }
}

}  // namespace
}  // namespace game::test
