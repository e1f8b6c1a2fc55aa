/*
 * Runs the splash, main menu, settings and pause panels in the real scenes, with real input paths.
 * The fixture redirects preferences and audio to the test's folder, records design events, and can
 * hold interstitials until a test answers them, which splits a button press into what happens
 * before and after the ad. Build index 1 is the splash, 2 the menu and 3 gameplay. Presses are
 * queued and need StepUntilInputDone before their effects are read. Much of the state is
 * process-wide, so the fixture and the looping tests reset it between runs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/setup/AppSetup.h"
#include "app/validate-assets/AssetValidator.h"
#include "engine/audio/AudioClip.h"
#include "engine/platform/Device.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Reachability.h"
#include "engine/scene/AssetPaths.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/sdk/Sdk.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/framework/EventManager.h"
#include "game/framework/SceneStartMusic.h"
#include "game/framework/Toast.h"
#include "game/framework/UIManager.h"
#include "game/framework/UserPrefs.h"
#include "game/rewards/InternetConnectivityDetector.h"
#include "game/rewards/UI_InternetConnectivity.h"
#include "game/screens/StartupTypes.h"
#include "game/screens/UI_LevelSelect.h"
#include "game/screens/UI_MainMenu.h"
#include "game/services/MenuAds.h"
#include "game/services/ZelkAnalyticsManager.h"
#include "game/services/ZelkCorePrefs.h"
#include "game/services/ZelkCoreSDK.h"
#include "tests/game/framework/RemoteValues.h"
#include "tests/support/TestWorld.h"

namespace game::test {
namespace {

constexpr const char* kPause = "OverlayCanvas/SafeArea/UI_PausePanel";
// The menu shows its panels under its own canvas, whereas in gameplay the pause panel sits under
// the overlay canvas.
constexpr const char* kMenu = "MenuCanvas/SafeArea";

/// The real scenes and templates, preferences in the test's own folder, design events and
/// interstitial requests recorded, and the process-wide statics put back afterwards.
class StartupTest : public ::testing::Test {
public:
    StartupTest() {
        // Types are registered before a scene or template is loaded, since both are built from
        // registered components.
        app::RegisterAllTypes();
        RegisterStartupTypes();
        eng::Assets::SetRoot(HOMEDAY_ASSETS_DIR);
        eng::Resources::Clear();
        // Preferences are opened in the test's folder before the kit's instance is dropped, so a
        // new instance works on the test's values.
        eng::Preferences::Open(tw.dataDir() / eng::Preferences::kFileName);
        eng::AudioClip::SetFolder(tw.dataDir() / "audio");
        eng::Device::Reset();
        ZelkCorePrefs::ResetInstance();
        // Lets the kit pass design events on; its ads still answer "not shown".
        ZelkCoreSDK::isInitialized = true;
        ZelkAnalyticsManager::OnLogDesignEvent.Attach(this, [this](std::string e) { events.push_back(e); });
    }
    ~StartupTest() override {
        eng::sdk::ShutdownSdks();
        MenuAds::showInterstitial = nullptr;
        ZelkCoreSDK::ResetStatics();
        ZelkCorePrefs::ResetInstance();
        // Some tests end with the pause panel still open and the time scale at 0, which would
        // freeze game time for the next test in the process.
        eng::Time::SetTimeScale(1.f);
        // The splash test sets this resume position; a value left behind would shift the music in
        // later tests.
        SceneStartMusic::time = 0.f;
        eng::Device::Reset();
        eng::Preferences::Close();
        eng::AudioClip::ClearCache();
        eng::Resources::Clear();
    }

    /// Interstitials are recorded and held until the test answers them.
    void HoldInterstitials() {
        MenuAds::showInterstitial = [this](std::function<void()> action, const std::string& placement) {
            placements.push_back(placement);
            pending.push_back(std::move(action));
        };
    }
    void AnswerInterstitials() {
        // The held actions are moved out first. An action that asks for another interstitial then
        // adds to the emptied list and not to the one being walked, and the new request waits for
        // the next answer.
        auto answers = std::move(pending);
        pending.clear();
        for (auto& a : answers)
            a();
    }
    // Writes the stored key itself, so it has to run before the scene that reads it is loaded.
    void SetFirstLaunch(bool first) {
        eng::Preferences::SetInt(ZelkCorePrefs::kFirstLaunchKey, first ? 1 : 0);
    }

    /// Remote values arrive from the analytics service's own thread; waited for within a bound.
    void DeliverRemote(const std::string& key, const std::string& value) {
        // A failed ASSERT leaves only this helper: the test is marked as failed but its body goes
        // on.
        ASSERT_TRUE(DeliverRemoteValue(tw, key, value));
        ZelkAnalyticsManager::OnRemoteConfigsUpdated.Raise();
    }
    int ActiveScene() const { return eng::SceneManager::GetActiveScene().buildIndex; }
    // Counts lines in the log since the world began, so callers compare two readings. The space
    // after the number keeps scene 2 from also matching a scene 20.
    int Loads(int scene) { return tw.log().Count("scene: " + std::to_string(scene) + " "); }
    int Count(const std::string& event) const {
        return static_cast<int>(std::count(events.begin(), events.end(), event));
    }
    // Queues a press on the object at the path and fails with the reason if it cannot. The press
    // takes effect only as frames are stepped.
    void Press(const std::string& path) {
        std::string error;
        ASSERT_TRUE(tw.input().Press(path, &error)) << error;
    }

    /// The gameplay scene with its services and the pause panel open over it, game time stopped.
    eng::SceneObject* OpenPausePanel() {
        eng::Resources::Instantiate("Services/GameServices");
        EXPECT_TRUE(tw.LoadScene(3));
        tw.Step();
        EventManager::Game::PauseTimeScale.Raise();
        return EventManager::UI::OpenPanel.Raise(UIPanels::UI_PausePanel, CanvasType::Overlay)
            .value_or(nullptr);
    }
    // Gives null both for a missing object and for a missing component, so callers check the
    // result before using it.
    template <class T>
    T* At(const std::string& path) {
        eng::SceneObject* o = tw.Find(path);
        return o ? o->GetComponent<T>() : nullptr;
    }

    std::vector<std::string> events;
    std::vector<std::string> placements;
    std::vector<std::function<void()>> pending;
    // Declared last and therefore destroyed first: the world is gone before the vectors that its
    // events are recorded in.
    eng::test::TestWorld tw;
};

TEST_F(StartupTest, Routing_FirstLaunchAndLoadingAdDecideSceneAndAd) {
    struct Case {
        bool firstLaunch;
        const char* loadingAd;
        int splashGoesTo;
        bool adAsked;
    };
    // The first launch alone picks the scene after the splash: 3 on a first run, 2 later. The
    // loading ad needs both a later run and the remote switch at "1", which leaves one row of the
    // four that asks for it.
    for (Case c : {Case{true, "0", 3, false}, Case{true, "1", 3, false}, Case{false, "0", 2, false},
                   Case{false, "1", 2, true}}) {
        SCOPED_TRACE(std::string("first launch ") + (c.firstLaunch ? "yes" : "no") + ", loadingAd " +
                     c.loadingAd);
        // Puts the process back to a fresh start for this case. The first-launch flag is written
        // after the old instance is dropped, and the recorded lists are emptied so the counts
        // below belong to one case.
        eng::sdk::ShutdownSdks();
        ZelkCorePrefs::ResetInstance();
        SetFirstLaunch(c.firstLaunch);
        events.clear();
        placements.clear();
        HoldInterstitials();

        ASSERT_TRUE(tw.LoadScene(1));
        // Brackets the splash time: still there at 2.9 s, gone by 3.4 s.
        tw.StepSeconds(2.9f);
        EXPECT_EQ(ActiveScene(), 1) << "still waiting its splash time";
        tw.StepSeconds(0.5f);
        EXPECT_EQ(ActiveScene(), c.splashGoesTo);
        EXPECT_EQ(Count("Splash"), 1);

        // The menu is reached on later runs only; on a first run it is entered here to show Play skips the
        // ad.
        if (ActiveScene() != 2) {
            ASSERT_TRUE(tw.LoadScene(2));
        }
        DeliverRemote(UI_MainMenu::LoadingAdKey, c.loadingAd);
        // On a first run the splash has already loaded gameplay once, so the count is taken here
        // and only the difference is checked.
        const int gameplayLoads = Loads(3);
        Press(std::string(kMenu) + "/PlayBtn");
        // Both presses are queued before a frame runs. The first must lock the button, or gameplay
        // would load twice and the click would be logged twice.
        Press(std::string(kMenu) + "/PlayBtn");
        tw.StepUntilInputDone();
        EXPECT_EQ(placements, c.adAsked ? std::vector<std::string>{"LoadingAd"} : std::vector<std::string>{})
            << "a second press reaches no button";
        // Does nothing in the rows that asked for no ad; there Play has gone on by itself.
        AnswerInterstitials();
        tw.StepSeconds(0.5f);
        EXPECT_EQ(ActiveScene(), 3);
        EXPECT_EQ(Loads(3) - gameplayLoads, 1);
        EXPECT_EQ(Count("MainMenu:StartGame:Click"), 1);
        EXPECT_EQ(Count("MainMenu:LoadingAd:Start"), c.adAsked ? 1 : 0);
        EXPECT_EQ(Count("MainMenu:LoadingAd:Complete"), std::string(c.loadingAd) == "1" ? 1 : 0)
            << "logged whenever the switch is on, even when a first run skipped the ad";
    }
    // Checked after the loop because the rows together deliver both values of the switch.
    EXPECT_TRUE(tw.log().Saw("Zelk >> Remote >> canShowLoadingAd True"));
    EXPECT_TRUE(tw.log().Saw("Zelk >> Remote >> canShowLoadingAd False"));
}

TEST_F(StartupTest, Splash_ContinuesTheOpeningMusicAndFillsItsBar) {
    std::vector<float> starts;
    EventManager::Sounds::ChangeAndPlayMusic.Attach(
        this, [&](std::shared_ptr<eng::AudioClip> clip, float volume, float from) {
            EXPECT_NE(clip, nullptr);
            EXPECT_FLOAT_EQ(volume, 0.75f);
            starts.push_back(from);
        });
    // Set before the load, because the splash takes the position as it starts and puts it back to
    // 0, so the music is continued only once.
    SceneStartMusic::time = 4.5f;
    ASSERT_TRUE(tw.LoadScene(1));
    tw.Step();
    EXPECT_EQ(starts, std::vector<float>{4.5f});
    EXPECT_FLOAT_EQ(SceneStartMusic::time, 0.f);
    eng::Image* bar = At<eng::Image>("SplashCanvas/LoadingBar/Fill");
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.75f);
    // The bar opens at 0.75 and is unchanged at 0.9 s, inside its one-second wait; by 2.4 s it has
    // moved.
    tw.StepSeconds(0.9f);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.75f) << "the fill waits 1 s";
    tw.StepSeconds(1.5f);
    EXPECT_GT(bar->fillAmount(), 0.75f);
}

TEST_F(StartupTest, MainMenu_AsksTheInternetGateForOneCheckOnItsFirstFrame) {
    SetFirstLaunch(false);
    eng::Resources::Instantiate("Services/GameServices");
    InternetConnectivityDetector* gate = InternetConnectivityDetector::Instance();
    ASSERT_NE(gate, nullptr) << "the gate exists before the menu";
    // The panel below opens with this flag off, so the menu's first check goes by the connection
    // alone.
    ASSERT_FALSE(InternetConnectivityDetector::internetRequired);
    for (bool online : {true, false}) {
        SCOPED_TRACE(online ? "online" : "offline");
        // Overrides the machine's own connection, which would otherwise decide the outcome.
        eng::Reachability::SetOverride(online ? eng::NetworkReachability::ReachableViaLocalAreaNetwork
                                              : eng::NetworkReachability::NotReachable);
        ASSERT_TRUE(tw.LoadScene(2));
        tw.Step(3);
        // Offline the check opens the panel even though play does not need the internet.
        auto* panel = tw.world().FindObjectOfType<UI_InternetConnectivity>();
        EXPECT_EQ(panel != nullptr, !online);
        EXPECT_EQ(gate->_isInternetPopupOpen, !online);
        // The online pass ends here without touching the panel, so the event counts below come
        // from the offline pass alone.
        if (online) continue;
        // Pressed three times within the wait, still offline: one check, and since the internet is not
        // required it answers Connected and the panel goes.
        for (int i = 0; i < 3; ++i) {
            panel->tryAgainButton.Get()->onClick.Invoke();
            tw.StepSeconds(0.5f);
        }
        // The presses come at 0, 0.5 and 1 s. By 3.5 s the single check has been answered, and the
        // two later presses have logged nothing.
        tw.StepSeconds(2.f);
        EXPECT_EQ(Count("Internet:Panel:TryAgain"), 1);
        EXPECT_EQ(Count("Internet:Panel:Success"), 1);
        EXPECT_EQ(Count("Internet:Panel:Fail"), 0);
        ASSERT_NE(Toast::current(), nullptr);
        EXPECT_EQ(Toast::current()->toast_Text.Get()->text(), "Connected");
        tw.Step();
        EXPECT_EQ(tw.world().FindObjectOfType<UI_InternetConnectivity>(), nullptr);
        EXPECT_FALSE(gate->_isInternetPopupOpen);
    }
    // Hands the answer back to the real connection, since the override is shared by the whole
    // process.
    eng::Reachability::SetOverride(std::nullopt);
}

TEST_F(StartupTest, MainMenu_OpensPanelsUnderItsSafeAreaWithoutCountingThem) {
    SetFirstLaunch(false);
    ASSERT_TRUE(tw.LoadScene(2));
    // The overlay canvas is asked for, but the menu answers the request and places the panel under
    // its own safe area. The open count stays 0 because only the gameplay side counts panels.
    eng::SceneObject* settings =
        EventManager::UI::OpenPanel.Raise(UIPanels::UI_SettingsPanel, CanvasType::Overlay).value_or(nullptr);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(&settings->transform().parent()->gameObject(), tw.Find(kMenu));
    EXPECT_EQ(UIManager::openCount(), 0);
    EXPECT_EQ(EventManager::UI::GetCashTransform.Raise().value_or(nullptr),
              &tw.Find(std::string(kMenu) + "/Cash")->transform());

    // A panel without a template gives null and a log line, so a caller has to check the result.
    auto missing = EventManager::UI::OpenPanel.Raise(UIPanels::UI_Popup_Recommended, CanvasType::Overlay);
    EXPECT_EQ(missing.value_or(nullptr), nullptr);
    EXPECT_TRUE(tw.log().Saw("Prefab with name 'UI_Popup_Recommended' not found in Resources."));

    // Settings: consent entry only inside the consent area; close goes through the panel and is gone.
    EXPECT_FALSE(tw.Find(std::string(kMenu) + "/UI_SettingsPanel/Window/ConsentBtn")->activeSelf());
    Press(std::string(kMenu) + "/UI_SettingsPanel/Window/CloseBtn");
    tw.StepUntilInputDone();
    tw.Step();
    EXPECT_EQ(tw.Find(std::string(kMenu) + "/UI_SettingsPanel"), nullptr);
    EXPECT_EQ(Count("MainMenu:Settings:Close:Click"), 1);
    EXPECT_EQ(UIManager::openCount(), 0);

    // Opened by its button this time. The click is logged once in total, which shows that opening
    // through the event above logs no click.
    Press(std::string(kMenu) + "/SettingsBtn");
    tw.StepUntilInputDone();
    EXPECT_NE(tw.Find(std::string(kMenu) + "/UI_SettingsPanel"), nullptr);
    EXPECT_EQ(Count("MainMenu:Settings:Click"), 1);
}

TEST_F(StartupTest, VolumeSliders_WriteNothingDuringTheirOpeningSlide) {
    struct Case {
        const char* panel;
        bool gamePaused;  // the pause panel slides on real time while the game is stopped
    };
    for (Case c : {Case{"UI_PausePanel", true}, Case{"UI_SettingsPanel", false}}) {
        SCOPED_TRACE(c.panel);
        // Stored again for this case, because the first one ends with 0.3 and 0.4 written.
        eng::Preferences::SetFloat("musicVolume", 0.8f);
        eng::Preferences::SetFloat("soundVolume", 0.9f);
        std::string root;
        if (c.gamePaused) {
            ASSERT_NE(OpenPausePanel(), nullptr);
            root = kPause;
        } else {
            eng::Resources::Instantiate("Services/GameServices");
            ASSERT_TRUE(tw.LoadScene(2));
            Press(std::string(kMenu) + "/SettingsBtn");
            tw.StepUntilInputDone();
            root = std::string(kMenu) + "/UI_SettingsPanel";
        }
        eng::Slider* music = At<eng::Slider>(root + "/Window/MusicSlider");
        eng::Slider* sound = At<eng::Slider>(root + "/Window/SoundSlider");
        ASSERT_TRUE(music && sound);
        // One frame gets the opening slide going before the sliders are moved by hand.
        tw.Step();
        // A value set during the slide must not be stored: the slide itself moves the slider, and
        // storing those steps would replace the player's 0.8 with values passed on the way.
        music->SetValue(0.1f);
        sound->SetValue(0.2f);
        EXPECT_FLOAT_EQ(UserPrefs::musicVolume(), 0.8f);
        EXPECT_FLOAT_EQ(UserPrefs::soundVolume(), 0.9f);

        tw.StepSeconds(0.4f);
        EXPECT_NEAR(music->value(), 0.8f, 1e-4f) << "slid to the stored value";
        EXPECT_NEAR(sound->value(), 0.9f, 1e-4f);
        EXPECT_FLOAT_EQ(UserPrefs::musicVolume(), 0.8f) << "the slide itself stores nothing";
        // With the slide over, the same call does store its value.
        music->SetValue(0.3f);
        sound->SetValue(0.4f);
        EXPECT_FLOAT_EQ(UserPrefs::musicVolume(), 0.3f);
        EXPECT_FLOAT_EQ(UserPrefs::soundVolume(), 0.4f);
        // The pause case stopped game time; the settings case needs it running, as its panel
        // slides on game time.
        eng::Time::SetTimeScale(1.f);
    }
}

// Resume is locked at its first press: a second press or Esc while the ad is up asks for nothing more.
TEST_F(StartupTest, PauseResume_AsksTheForcedInterstitialOnlyOnAYes) {
    // Unanswered means that nobody listens to the readiness event at all. It has to behave like
    // No, so the panel cannot rely on getting an answer.
    enum class Gate { Unanswered, No, Yes };
    for (Gate gate : {Gate::Unanswered, Gate::No, Gate::Yes}) {
        SCOPED_TRACE(static_cast<int>(gate));
        placements.clear();
        events.clear();
        HoldInterstitials();
        ASSERT_NE(OpenPausePanel(), nullptr);
        if (gate != Gate::Unanswered)
            MenuAds::IsAggressiveAdReady.Attach(this, [gate] { return gate == Gate::Yes; });
        ASSERT_EQ(UIManager::openCount(), 1);
        ASSERT_EQ(eng::Time::timeScale(), 0.f);

        Press(std::string(kPause) + "/Window/ResumeBtn");
        tw.StepUntilInputDone();
        if (gate == Gate::Yes) {
            // Sent to the input directly, without the helper's assertion, since the button is
            // already locked. Together with Escape it tries the other ways to resume while the ad
            // is held.
            tw.input().Press(std::string(kPause) + "/Window/ResumeBtn");
            tw.input().Key("Escape");
            tw.StepUntilInputDone();
            EXPECT_EQ(placements, std::vector<std::string>{"PausePanelResume"});
            EXPECT_EQ(eng::Time::timeScale(), 0.f) << "the game waits for the ad";
            EXPECT_EQ(UIManager::openCount(), 1);
            // The panel closes and time runs again only in the held action, so the checks after
            // the branch hold for all three gates.
            AnswerInterstitials();
        } else {
            EXPECT_TRUE(placements.empty());
        }
        EXPECT_EQ(UIManager::openCount(), 0);
        EXPECT_EQ(eng::Time::timeScale(), 1.f);
        EXPECT_EQ(Count("Gameplay:UI:PausePanel:Resume:Click"), 1);
        tw.Step();
        EXPECT_EQ(tw.Find(kPause), nullptr);
        // Removes this case's answer before the next one attaches its own.
        MenuAds::IsAggressiveAdReady.DetachOwner(this);
    }
}

TEST_F(StartupTest, PauseShop_OpensAboveThePausePanelAndClosesBackToIt) {
    ASSERT_NE(OpenPausePanel(), nullptr);
    Press(std::string(kPause) + "/Window/ShopBtn");
    tw.StepUntilInputDone();
    ASSERT_NE(tw.Find("OverlayCanvas/SafeArea/UI_Shop"), nullptr)
        << "drawn over the pause panel, not below it";
    // A real touch on the shop's close button reaches the shop only when nothing covers it.
    Press("OverlayCanvas/SafeArea/UI_Shop/Window/CloseBtn");
    tw.StepUntilInputDone();
    EXPECT_EQ(tw.Find("OverlayCanvas/SafeArea/UI_Shop"), nullptr);
    EXPECT_NE(tw.Find(kPause), nullptr);
    // Closing the shop must take off only its own share of the count. A count of 0 would let the
    // game run behind the pause panel.
    EXPECT_EQ(UIManager::openCount(), 1);
    EXPECT_EQ(eng::Time::timeScale(), 0.f) << "the pause panel still holds the game";
}

TEST_F(StartupTest, PauseHomeAndRetry_LockThePanelAndLoadOnce) {
    struct Case {
        const char* button;
        const char* placement;
        const char* event;
        int scene;
        bool adHeld;  // false: the kit answers at once that no ad was shown
    };
    for (Case c : {Case{"HomeBtn", "ClickHomePause", "Gameplay:UI:PausePanel:Home:Click", 2, true},
                   Case{"HomeBtn", "ClickHomePause", "Gameplay:UI:PausePanel:Home:Click", 2, false},
                   Case{"RetryBtn", "ClickRetryPause", "Gameplay:UI:PausePanel:Retry:Click", 3, true}}) {
        SCOPED_TRACE(std::string(c.button) + (c.adHeld ? ", ad held" : ", no ad"));
        placements.clear();
        events.clear();
        // With no replacement set, the kit answers by itself that no ad was shown, and the button
        // must still lead to its scene.
        MenuAds::showInterstitial = nullptr;
        if (c.adHeld) HoldInterstitials();
        ASSERT_NE(OpenPausePanel(), nullptr);
        // Read after the panel is open, because opening it has just loaded scene 3, the same scene
        // that Retry loads.
        const int loads = Loads(c.scene);

        Press(std::string(kPause) + "/Window/" + c.button);
        Press(std::string(kPause) + "/Window/" + c.button);
        tw.StepUntilInputDone();
        EXPECT_EQ(Count(c.event), 1) << "the second press hits nothing";
        // The panel leaves the count and restores the time scale at the press, before the ad is
        // answered. Its later removal by the scene change must not lower the count again, which
        // would log the negative count.
        EXPECT_EQ(UIManager::openCount(), 0);
        EXPECT_FALSE(tw.log().Saw("Negative UI Count!"));
        EXPECT_EQ(eng::Time::timeScale(), 1.f);
        if (c.adHeld) {
            EXPECT_EQ(placements, std::vector<std::string>{c.placement});
            EXPECT_NE(tw.Find(kPause), nullptr) << "left for the scene change";
            // The scene changes only from this held action; without an ad it has already been
            // requested.
            AnswerInterstitials();
        }
        tw.StepSeconds(0.5f);
        EXPECT_EQ(ActiveScene(), c.scene);
        EXPECT_EQ(Loads(c.scene) - loads, 1);
        EXPECT_EQ(UIManager::openCount(), 0);
    }
}

TEST_F(StartupTest, PauseHaptics_ConfirmingImpactFeltOnlyWhenSwitchedOn) {
    for (bool before : {true, false}) {
        SCOPED_TRACE(before ? "on to off" : "off to on");
        UserPrefs::SetIsHaptics(before);
        ASSERT_NE(OpenPausePanel(), nullptr);
        // Cleared after the panel is open, so only the impact of the switch itself is counted.
        // Switching on gives one impact, switching off none.
        eng::Device::Reset();
        events.clear();
        Press(std::string(kPause) + "/Window/Haptics");
        tw.StepUntilInputDone();
        EXPECT_EQ(UserPrefs::isHaptics(), !before);
        EXPECT_EQ(eng::Device::haptics().size(), before ? 0u : 1u);
        EXPECT_EQ(tw.Find(std::string(kPause) + "/Window/Haptics/On")->activeSelf(), !before);
        EXPECT_EQ(Count("Gameplay:UI:PausePanel:Haptics:Click"), 1);
    }
}

TEST_F(StartupTest, LevelSelect_MovesTheSavedDayButNeverBelowTheFirst) {
    struct Case {
        int stored;
        bool plus;
        int expected;
    };
    // Minus stops at 0: stored 3 becomes 2, 0 stays 0, and a stray -4 is brought up to 0 instead
    // of going to -5.
    for (Case c : {Case{0, true, 1}, Case{3, false, 2}, Case{0, false, 0}, Case{-4, false, 0}}) {
        SCOPED_TRACE(std::to_string(c.stored) + (c.plus ? " +" : " -"));
        // The widget hides itself until onboarding is done, as the second table below shows, so
        // this case sets it first.
        eng::Preferences::SetInt("OnBoardingDone", 1);
        eng::Preferences::SetInt(UI_LevelSelect::CurrentDayKey, c.stored);
        eng::SceneObject* widget = tw.world().CreateObject("LevelSelect");
        // The label and the testing flag have to be in place before activation, when the widget
        // decides whether to stay visible.
        widget->SetActive(false);
        auto* select = widget->AddComponent<UI_LevelSelect>();
        eng::SceneObject* label = tw.world().CreateObject("Level", &widget->transform());
        select->lvlTxt = eng::Ref<eng::Text>(label->AddComponent<eng::Text>());
        select->enableTesting = true;
        widget->SetActive(true);
        c.plus ? select->Plus() : select->Minus();
        // The default of -99 lies outside the expected results, so a key that was not written
        // cannot pass as day 0.
        EXPECT_EQ(eng::Preferences::GetInt(UI_LevelSelect::CurrentDayKey, -99), c.expected);
        // The label counts from one while the stored day counts from zero: stored 2 reads "3".
        EXPECT_EQ(select->lvlTxt->text(), std::to_string(c.expected + 1));
        tw.world().DestroyImmediate(widget);
    }

    struct Hidden {
        bool enableTesting;
        int onboardingDone;
        bool shown;
    };
    // Both conditions are needed; with either one missing the widget switches itself off while
    // being activated.
    for (Hidden h : {Hidden{false, 1, false}, Hidden{true, 0, false}, Hidden{true, 1, true}}) {
        eng::Preferences::SetInt("OnBoardingDone", h.onboardingDone);
        eng::SceneObject* widget = tw.world().CreateObject("LevelSelect");
        widget->SetActive(false);
        widget->AddComponent<UI_LevelSelect>()->enableTesting = h.enableTesting;
        widget->SetActive(true);
        EXPECT_EQ(widget->activeSelf(), h.shown) << h.enableTesting << " " << h.onboardingDone;
        tw.world().DestroyImmediate(widget);
    }
}

TEST_F(StartupTest, StartupScenesAndPanels_LoadWithoutErrors) {
    // The validator goes over all assets, but only errors that name one of these four files fail
    // here, so a fault elsewhere is not reported by this test.
    for (const std::string& error : app::ValidateAssets())
        for (const char* mine :
             {"UI_Splash.json", "MainMenu.json", "UI_PausePanel.json", "UI_SettingsPanel.json"})
            EXPECT_EQ(error.find(mine), std::string::npos) << error;
}

}  // namespace
}  // namespace game::test
