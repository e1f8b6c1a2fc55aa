/*
 * Checks the HUD's behaviour on a hand-built object tree, without loading a scene. Cases raise
 * static events or press buttons, step simulated time, and then read the HUD's fields, stored
 * preferences and the log. Raised events are written to the log, so a request to open a panel can
 * be verified even when no such panel exists. Much of the state involved is static, including the
 * time scale, popup switch, open count and preferences, so the fixture sets it up and restores it
 * around each case.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/backend/EngineTypes.h"
#include "engine/platform/Preferences.h"
#include "engine/render/ParticleSystem.h"
#include "engine/sdk/Sdk.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventData.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShineEffect.h"
#include "engine/ui/Text.h"
#include "engine/ui/WaypointIndicator.h"
#include "game/framework/ButtonPointerDownListener.h"
#include "game/framework/PowerupType.h"
#include "game/framework/UserPrefs.h"
#include "game/progression/DayData.h"
#include "game/progression/Task.h"
#include "game/screens/HudKeyboard.h"
#include "game/screens/UI_HUD.h"
#include "game/screens/UI_HUDTypes.h"
#include "game/services/ZelkAnalyticsManager.h"
#include "tests/game/framework/FrameworkTestSupport.h"
#include "tests/game/framework/RemoteValues.h"

namespace game::test {
namespace {

/// A HUD built in code with every reference it uses, a panel service that opens the fixture's panel,
/// and a preferences store in the test's data folder. Hub traffic is logged so a case can count it.
class HudTest : public FrameworkTest {
public:
    // Order matters: types are registered before components are added, and preferences are open
    // before the tutorial flag is written. Raise logging is switched on because many cases look
    // for lines that start with "event:". The HUD is built last, when all of that is in place.
    HudTest() {
        eng::RegisterEngineTypes();
        RegisterHudTypes();
        eng::Preferences::Open(tw.dataDir() / eng::Preferences::kFileName);
        // The customisation tutorial is done unless a case says otherwise.
        UserPrefs::SetValue("Tutorial_Customization", 1);
        eng::EventBase::SetLogRaises(true);
        manager = Make("UIManager")->AddComponent<UIManager>();
        BuildHud();
    }
    // Undoes the global state that cases change and may leave behind, such as a stopped clock,
    // hidden waypoints or disabled popups. Without this, the outcome of a case would depend on
    // which one ran before it.
    ~HudTest() override {
        eng::sdk::ShutdownSdks();
        eng::Time::SetTimeScale(1.f);
        eng::WaypointIndicator::ShowAll();
        eng::Preferences::Close();
        GameManager::isDayCompleted = false;
        PopUpManager::SetPopUpDisabled(false);
    }

    // A null parent creates an object at the top of the world. The RectTransform is added here, so
    // callers fetch it with GetComponent and do not add another.
    eng::SceneObject* Make(const std::string& name, eng::SceneObject* parent = nullptr) {
        eng::SceneObject* o = tw.world().CreateObject(name, parent ? &parent->transform() : nullptr);
        o->AddComponent<eng::RectTransform>();
        return o;
    }
    eng::Button* MakeButton(const std::string& name, eng::SceneObject* parent) {
        eng::SceneObject* o = Make(name, parent);
        o->AddComponent<eng::Image>();
        return o->AddComponent<eng::Button>();
    }
    ButtonPointerDownListener* MakePressDown(const std::string& name, eng::SceneObject* parent) {
        eng::SceneObject* o = Make(name, parent);
        o->AddComponent<eng::Image>();
        return o->AddComponent<ButtonPointerDownListener>();
    }

    // The root stays inactive until its references are filled in, so whatever the HUD does on
    // activation finds its buttons present. Keep the final SetActive(true) last when adding parts.
    void BuildHud() {
        root = Make("HUD");
        root->SetActive(false);
        hud = root->AddComponent<UI_HUD>();
        keyboard = root->AddComponent<HudKeyboard>();
        rootGroup = root->AddComponent<eng::CanvasGroup>();

        eng::SceneObject* top = Make("Top", root);
        hud->pauseBtn = MakeButton("Pause", top);
        hud->shopBtn = MakeButton("Shop", top);
        hud->customizationBtn = MakeButton("Customization", top);
        hud->buildModeBtn = MakeButton("BuildMode", top);
        hud->buildModeBtnGeneric = MakeButton("BuildModeGeneric", top);

        eng::SceneObject* bottom = Make("Bottom", root);
        hud->bottomOverlay = bottom->AddComponent<eng::CanvasGroup>();
        hud->hintBtn = MakeButton("Hint", bottom);
        hud->hintCanvasGroup = hud->hintBtn->gameObject().AddComponent<eng::CanvasGroup>();
        eng::SceneObject* icon = Make("Icon", &hud->hintBtn->gameObject());
        icon->AddComponent<eng::Image>();
        hud->hintBtnIcon = &icon->transform();
        hud->selfieBtn = MakeButton("Selfie", bottom);
        hud->selfieAd = Make("Ad", &hud->selfieBtn->gameObject());
        hud->selfieCountObj = Make("Count", &hud->selfieBtn->gameObject());
        hud->selfieCount = hud->selfieCountObj->AddComponent<eng::Text>();
        hud->energyDrinkBtn = MakeButton("EnergyDrink", bottom);
        hud->energyDrinkUIShiny = hud->energyDrinkBtn->gameObject().AddComponent<eng::ShineEffect>();
        hud->energyDrinkUIShiny->loop = true;
        hud->energyDrinkAdIcon = Make("AdIcon", &hud->energyDrinkBtn->gameObject());
        hud->energyDrinkFill = Make("Fill", &hud->energyDrinkBtn->gameObject())->AddComponent<eng::Image>();
        // Starts hidden, so the energy drink case can tell that the reward is what shows it.
        hud->energyDrinkFill->gameObject().SetActive(false);

        hud->interactionBtnContainer = Make("Interaction", root);
        hud->interactionButton = MakePressDown("Interact", hud->interactionBtnContainer.Get());
        hud->secondInteractionBtn = MakePressDown("SecondInteract", hud->interactionBtnContainer.Get());
        hud->dropButton = MakePressDown("Drop", hud->interactionBtnContainer.Get());
        hud->radIcon = Make("RadIcon", &hud->interactionButton->gameObject());

        // Builds both countdown fills from pointers to the HUD's own fields, so each pass assigns
        // straight into the HUD. The containers start inactive; starting a countdown must show
        // them.
        for (auto [name, container, image] :
             {std::tuple{"RAdFill", &hud->_rAdFillContainer, &hud->_rAdFillImage},
              std::tuple{"InteractionFill", &hud->_interactionFillContainer, &hud->_interactionFillImage}}) {
            *container = Make(name, root);
            *image = Make("Image", container->Get())->AddComponent<eng::Image>();
            (*container)->SetActive(false);
        }

        eng::SceneObject* banner = Make("TaskBanner", root);
        hud->taskBanner = banner->GetComponent<eng::RectTransform>();
        // Anchored at the top centre with a centred pivot. The height of 180 is read back by the
        // banner case as the hidden position: at y = 180 the lower edge sits 180 - 90 = 90 above
        // the parent's top.
        hud->taskBanner->Set({0.5f, 1.f}, {0.5f, 1.f}, {0.f, 0.f}, {600.f, 180.f}, {0.5f, 0.5f});
        hud->taskTxt = Make("Title", banner)->AddComponent<eng::Text>();
        hud->taskTick = Make("Tick", banner);
        banner->SetActive(false);

        hud->taskCanvas = Make("TaskCanvas", root)->AddComponent<eng::CanvasGroup>();
        hud->overlay = Make("Overlay", root)->AddComponent<eng::Image>();
        hud->overlay->gameObject().SetActive(false);
        root->SetActive(true);
    }

    /// Touches down on a HUD button as a finger would (press-down is what the HUD answers).
    static void Press(eng::Component* button) {
        // Calls the handler directly, without hit testing. A null pointer or a component of
        // another type matches neither cast, so nothing happens and the case sees a missing
        // effect, not a crash.
        eng::PointerEventData e;
        if (auto* b = dynamic_cast<eng::Button*>(button)) b->OnPointerDown(e);
        if (auto* b = dynamic_cast<ButtonPointerDownListener*>(button)) b->OnPointerDown(e);
    }
    // Gives a count and not a flag, so a case can require that something happened exactly once.
    int Saw(const std::string& line) { return tw.log().Count(line); }
    // Only the number and the amount of tasks are set; the task entries are default-constructed.
    static std::shared_ptr<DayData> Day(int number, int tasks = 3) {
        auto day = std::make_shared<DayData>();
        day->dayNumber = number;
        day->tasks.resize(static_cast<size_t>(tasks));
        return day;
    }
    static std::shared_ptr<Task> NamedTask(const std::string& title) {
        auto task = std::make_shared<Task>();
        task->taskTitle = title;
        return task;
    }
    bool Active(const eng::Component* c) const { return c->gameObject().activeSelf(); }
    // A missing key reads as 3, the full allowance, so a case that needs an empty one must store 0
    // explicitly.
    int Remaining() { return UserPrefs::GetValue(UI_HUD::RemainingSelfiesKey, 3); }

    // None of these are owned here. They point into the test world, which must outlive their use.
    UIManager* manager = nullptr;
    eng::SceneObject* root = nullptr;
    UI_HUD* hud = nullptr;
    HudKeyboard* keyboard = nullptr;
    eng::CanvasGroup* rootGroup = nullptr;
};

// Runs six buttons against four gates, 24 presses in all. A button counts as having acted when its
// event or log line appears after the press.
TEST_F(HudTest, Buttons_AreGatedByDayCompletedPopupsAndOpenPanels) {
    enum Gate { None, DayCompleted, PopupsDisabled, PanelOpen };
    int hints = 0;
    UI_HUD::OnHintPressed.Attach(this, [&](eng::SceneObject*) { ++hints; });
    struct Row {
        // The member pointer lets one loop press any button. The allowed array is indexed by Gate,
        // so its four values must follow the order of the enum: none, day completed, popups
        // disabled, panel open.
        const char* name;
        eng::Ref<eng::Button> UI_HUD::*button;
        std::function<int(HudTest&)> acted;
        bool allowed[4];
    };
    // Returns a checker that remembers its line. Only the pointer is kept, which is fine for the
    // string literals passed below.
    auto panel = [](const char* line) { return [line](HudTest& t) { return t.Saw(line); }; };
    // With no ad service set up, the energy drink press is recognised by the log line saying its
    // ad was not shown: that line proves the press got past the gate. Selfie is the one row that
    // still works with popups disabled, while hint, pause and energy drink still work with a panel
    // open.
    const Row rows[] = {
        {"hint", &UI_HUD::hintBtn, [&](HudTest&) { return hints; }, {true, false, false, true}},
        {"pause",
         &UI_HUD::pauseBtn,
         panel("event: UI.OpenPanel UI_PausePanel Overlay"),
         {true, false, false, true}},
        {"shop", &UI_HUD::shopBtn, panel("event: UI.OpenPanel UI_Shop Overlay"), {true, false, false, false}},
        {"customisation",
         &UI_HUD::customizationBtn,
         panel("event: UI.OpenPanel UI_Customization ScreenSpace"),
         {true, false, false, false}},
        {"selfie",
         &UI_HUD::selfieBtn,
         panel("event: UI.OpenPanel UI_SelfieMode ScreenSpace"),
         {true, false, true, false}},
        {"energy drink",
         &UI_HUD::energyDrinkBtn,
         panel("rewarded ad \"Powerup_Sprint\" not shown"),
         {true, false, false, true}},
    };
    for (const Row& row : rows)
        for (Gate gate : {None, DayCompleted, PopupsDisabled, PanelOpen}) {
            // Each gate is assigned from a comparison, so setting one also clears the one before.
            // For PopupsDisabled, for example, the day flag becomes false and the popup switch
            // true.
            GameManager::isDayCompleted = gate == DayCompleted;
            PopUpManager::SetPopUpDisabled(gate == PopupsDisabled);
            // Forgets the panel counted by an earlier PanelOpen pass; otherwise the next row's
            // first gate would begin with a panel still counted.
            UIManager::ResetOpenCount();
            if (gate == PanelOpen) {
                ASSERT_NE(OpenPanel(), nullptr);
            }
            // Cleared after the gate is set up, so opening the gate's own panel cannot be mistaken
            // for the button's effect.
            tw.log().Clear();
            hints = 0;
            Press((hud->*row.button).Get());
            EXPECT_EQ(row.acted(*this) > 0, row.allowed[gate]) << row.name << ", gate " << gate;
        }
}

// Finger presses and keys must end in the same events, and a key must do nothing when its button
// is out of reach.
TEST_F(HudTest, PressDownButtonsAndKeysRaiseTheHandsEventsOnlyWhileTouchable) {
    std::vector<std::string> seen;
    hud->OnInteractPressed.Attach(this, [&](bool main) { seen.push_back(main ? "interact" : "second"); });
    hud->OnDropPressed.Attach(this, [&] { seen.push_back("drop"); });
    UI_HUD::OnHintPressed.Attach(this, [&](eng::SceneObject* o) { seen.push_back("hint " + o->name); });

    Press(hud->interactionButton.Get());
    Press(hud->secondInteractionBtn.Get());
    Press(hud->dropButton.Get());
    for (const char* key : {"E", "Q", "H", "Escape"})
        tw.input().Key(key);
    tw.StepUntilInputDone();
    // The first three entries are the direct presses. Then E gives "interact", Q gives "drop" and
    // H gives the hint with its button's name. Escape adds nothing here because it opens the pause
    // panel, which is checked through the log.
    EXPECT_EQ(seen,
              (std::vector<std::string>{"interact", "second", "drop", "interact", "drop", "hint Hint"}));
    EXPECT_EQ(Saw("event: UI.OpenPanel UI_PausePanel Overlay"), 1) << "Esc pauses";

    // A key cannot reach a button a finger could not: hidden, or the whole HUD letting touches through.
    struct Case {
        const char* name;
        std::function<void()> apply, undo;
    };
    const Case cases[] = {
        {"interaction hidden", [&] { hud->HidePickupButton(); }, [&] { hud->ShowPickupButton(); }},
        {"HUD hidden", [&] { EventManager::UI::HideHUD.Raise(); },
         [&] { EventManager::UI::ShowHUD.Raise(); }},
        {"HUD inactive", [&] { root->SetActive(false); }, [&] { root->SetActive(true); }},
    };
    // Gives the manager this HUD's canvas group, so that HideHUD in the second case has a group to
    // act on.
    manager->hudCanvasGroup = rootGroup;
    // Each case is undone before the next begins, so an empty result is due to that case alone.
    for (const Case& c : cases) {
        seen.clear();
        c.apply();
        tw.input().Key("E");
        tw.StepUntilInputDone();
        EXPECT_TRUE(seen.empty()) << c.name;
        c.undo();
    }
    // Listeners come back with the HUD, once each.
    seen.clear();
    // One press must give one entry. If reactivating the HUD attached its listeners a second time,
    // "interact" would appear twice.
    Press(hud->interactionButton.Get());
    EXPECT_EQ(seen, (std::vector<std::string>{"interact"}));
}

// Covers two levels of hiding: methods that switch single buttons or the icon, and events that
// switch the container holding them.
TEST_F(HudTest, HandsOperationsShowAndHideTheirButtons) {
    hud->HideAllButtons();
    EXPECT_FALSE(Active(hud->interactionButton.Get()));
    EXPECT_FALSE(Active(hud->dropButton.Get()));
    hud->ShowDropButton();
    hud->SetRADInteraction(false);
    EXPECT_TRUE(Active(hud->dropButton.Get()));
    EXPECT_FALSE(hud->radIcon->activeSelf());
    EventManager::UI::HideInteractionUI.Raise();
    EXPECT_FALSE(hud->interactionBtnContainer->activeSelf());
    EventManager::UI::ShowInteractionUI.Raise();
    EXPECT_TRUE(hud->interactionBtnContainer->activeSelf());
    UI_HUD::SetButtonActive(nullptr, true);  // a missing object is skipped
}

// A fill has to run its full time whatever amount its image shows at the start, and report
// completion once.
TEST_F(HudTest, StationFill_TakesItsTimeFromEmptyEvenAfterACompletedFill) {
    int done = 0;
    EventManager::Powerups::StartCountdown.Raise([&] { ++done; });
    EXPECT_TRUE(hud->_rAdFillContainer->activeSelf());
    tw.StepSeconds(2.9f);
    EXPECT_EQ(done, 0);
    // 2.9 + 0.2 = 3.1 s, so the callback must fall between 2.9 and 3.1 s.
    tw.StepSeconds(0.2f);
    EXPECT_EQ(done, 1) << "3 s by default";
    EXPECT_TRUE(hud->_rAdFillContainer->activeSelf()) << "a completed fill stays until stopped";
    EXPECT_FLOAT_EQ(hud->_rAdFillImage->fillAmount(), 1.f);

    // Started again without a stop in between: a full image must not complete the new fill at once.
    EventManager::Powerups::StartCountdown.Raise([&] { ++done; });
    tw.Step(2);
    EXPECT_EQ(done, 1);
    // Two frames into a new fill the image must be nearly empty. Had it carried on from 1, the
    // callback would also have run and raised the count to 2.
    EXPECT_LT(hud->_rAdFillImage->fillAmount(), 0.1f);
    EventManager::Powerups::StopCountdown.Raise();
    EXPECT_FALSE(hud->_rAdFillContainer->activeSelf());
    EXPECT_EQ(hud->_rAdFillImage->fillAmount(), 0.f);
    // Longer than the 3 s default, so a fill still running after the stop would have completed by
    // now.
    tw.StepSeconds(4.f);
    EXPECT_EQ(done, 1) << "a stopped fill never completes";

    // The appliance hold fill is the same with its own parts.
    hud->_interactionFillImage->SetFillAmount(0.7f);
    // The image was just set to 0.7. Continuing from there would need only 0.3 x 3 = 0.9 s, so the
    // amount must drop to nearly zero as soon as the countdown starts.
    EventManager::UI::StartInteractionCountdown.Raise([&] { ++done; });
    EXPECT_LT(hud->_interactionFillImage->fillAmount(), 0.05f);
    tw.StepSeconds(3.1f);
    EXPECT_EQ(done, 2);
    EventManager::UI::StopInteractionCountdown.Raise();
    EXPECT_FALSE(hud->_interactionFillContainer->activeSelf());
}

// The lower bound is inclusive: 0.5 is accepted and 0.4 refused. Text that is not a number also
// leaves the default of 3, but without the out-of-range message.
TEST_F(HudTest, RemoteFillTime_ReplacesTheDefaultOnlyWithinHalfASecondToAMinute) {
    struct Case {
        const char* text;
        float inUse;
        bool refused;
    };
    // "5" comes last: the fill below runs on the value it leaves.
    for (Case c : {Case{"0.5", 0.5f, false}, Case{"0.4", 3.f, true}, Case{"61", 3.f, true},
                   Case{"abc", 3.f, false}, Case{"5", 5.f, false}}) {
        // Back to the default each time; otherwise an accepted 0.5 would carry into the next case
        // and hide whether 0.4 was really refused.
        hud->_rAdFillTime = 3.f;
        eng::sdk::ShutdownSdks();
        ASSERT_TRUE(DeliverRemoteValue(tw, UI_HUD::RemoteFillTimeKey, c.text));
        // Cleared after delivery, so the messages checked below come from the update event raised
        // next.
        tw.log().Clear();
        ZelkAnalyticsManager::OnRemoteConfigsUpdated.Raise();
        EXPECT_FLOAT_EQ(hud->_rAdFillTime, c.inUse) << c.text;
        // Compares presence with the expected flag, so an accepted value that logs a refusal fails
        // as well.
        EXPECT_EQ(tw.log().SawMatch("rAdTimer .* is outside 0.5 to 60 s; keeping 3"), c.refused) << c.text;
        EXPECT_TRUE(tw.log().Saw("Zelk >> Remote >> rAdTimer ")) << c.text;
    }

    int done = 0;
    EventManager::Powerups::StartCountdown.Raise([&] { ++done; });
    // 4.9 s is well past the old 3 s default, so a fill that ignored the remote value would
    // already have completed.
    tw.StepSeconds(4.9f);
    EXPECT_EQ(done, 0);
    tw.StepSeconds(0.2f);
    EXPECT_EQ(done, 1) << "\"5\" makes the station fill take 5 s";
}

// Follows the count from 0 to 3. At 0 the badge replaces the number and a press asks for an ad;
// the reward restores the count and opens the panel without another press.
TEST_F(HudTest, Selfie_AtZeroShowsTheAdBadgeAndARewardRefillsAndOpensSelfieMode) {
    UserPrefs::SetValue(UI_HUD::RemainingSelfiesKey, 0);
    hud->UpdateSelfieUI();
    EXPECT_TRUE(hud->selfieAd->activeSelf());
    EXPECT_FALSE(hud->selfieCountObj->activeSelf());
    EXPECT_EQ(hud->selfieCount->text(), "0 /3");

    Press(hud->selfieBtn.Get());
    EXPECT_TRUE(tw.log().Saw("rewarded ad \"SelfieMode\" not shown")) << "no facade, no ad";
    // The panel must wait for the reward, so a press whose ad is not shown opens nothing.
    EXPECT_FALSE(tw.log().Saw("event: UI.OpenPanel UI_SelfieMode"));

    // Calls the reward handler directly, since no ad can play in this setup.
    hud->SelfieAdReward();
    EXPECT_EQ(Remaining(), 3);
    EXPECT_TRUE(tw.log().Saw("event: UI.OpenPanel UI_SelfieMode ScreenSpace"));
    // The label reads "3 /3" after this raise, so the capture event does not itself take a selfie
    // from the stored count.
    EventManager::UI::OnSelfieCapture.Raise();
    EXPECT_FALSE(hud->selfieAd->activeSelf());
    EXPECT_EQ(hud->selfieCount->text(), "3 /3");
}

// Starts from the worst state, with no selfies left and the button hidden, so the tutorial has to
// supply both.
TEST_F(HudTest, SelfieTutorial_GivesOneSelfieSoTheSpotlitPressNeedsNoAd) {
    UserPrefs::SetValue(UI_HUD::RemainingSelfiesKey, 0);
    hud->selfieBtn->gameObject().SetActive(false);
    int pointers = 0;
    EventManager::TutorialOnboarding::ShowPointer.Attach(this, [&](eng::Transform*) { ++pointers; });
    // Time is stopped before the tutorial starts. If the pointer's delay used game time, it would
    // never appear.
    eng::Time::SetTimeScale(0.f);
    EventManager::TutorialOnboarding::StartSelfieTutorial.Raise();

    EXPECT_EQ(Remaining(), 1);
    // The fallback is 1, so this passes only if the tutorial really stored a 0.
    EXPECT_EQ(UserPrefs::GetValue(UI_HUD::SelfieTutorialKey, 1), 0);
    EXPECT_TRUE(Active(hud->selfieBtn.Get()));
    EXPECT_TRUE(Active(hud->overlay.Get()));
    EXPECT_TRUE(PopUpManager::PopUpDisabled());
    EXPECT_TRUE(eng::WaypointIndicator::allHidden());
    // The button's own canvas, with overridden sorting and order 1, is what lifts it above the
    // overlay that darkens the rest.
    eng::Canvas* canvas = hud->selfieBtn->gameObject().GetComponent<eng::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->overrideSorting);
    EXPECT_EQ(canvas->sortingOrder, 1);
    tw.StepSeconds(0.1f);
    EXPECT_EQ(pointers, 0);
    // 0.1 + 0.15 = 0.25 s in total, so the pointer appears somewhere between 0.1 and 0.25 s.
    tw.StepSeconds(0.15f);
    EXPECT_EQ(pointers, 1) << "the pointer follows in real time while the game is paused";

    PopUpManager::SetPopUpDisabled(false);  // the selfie button ignores the popup switch anyway
    Press(hud->selfieBtn.Get());
    // A frame runs before the spotlight parts are checked, so their removal need not be immediate.
    tw.Step();
    EXPECT_TRUE(tw.log().Saw("event: UI.OpenPanel UI_SelfieMode ScreenSpace"));
    EXPECT_FALSE(tw.log().Saw("rewarded ad"));
    EXPECT_EQ(hud->selfieBtn->gameObject().GetComponent<eng::Canvas>(), nullptr);
    EXPECT_EQ(hud->selfieBtn->gameObject().GetComponent<eng::GraphicRaycaster>(), nullptr);
    EXPECT_FALSE(Active(hud->overlay.Get()));
}

// The reward starts the powerup at once and locks the button for the refill, swapping its ad icon
// and shine for the fill image.
TEST_F(HudTest, EnergyDrink_RewardStartsSprintAndTheButtonRefillsFor90GameSeconds) {
    std::vector<PowerupType> started;
    EventManager::Powerups::OnPowerupStart.Attach(this, [&](PowerupType p) { started.push_back(p); });
    hud->EnergyDrinkReward();
    EXPECT_EQ(started, std::vector<PowerupType>{PowerupType::Sprint});
    EXPECT_FALSE(hud->energyDrinkBtn->interactable());
    EXPECT_FALSE(hud->energyDrinkAdIcon->activeSelf());
    EXPECT_TRUE(Active(hud->energyDrinkFill.Get()));
    EXPECT_FALSE(hud->energyDrinkUIShiny->isPlaying());

    // Half of the 90 s, so the fill must be near 0.5.
    tw.StepSeconds(45.f);
    EXPECT_NEAR(hud->energyDrinkFill->fillAmount(), 0.5f, 0.02f);
    tw.log().Clear();
    Press(hud->energyDrinkBtn.Get());
    EXPECT_FALSE(tw.log().Saw("Powerup_Sprint")) << "no second reward while refilling";

    eng::Time::SetTimeScale(0.f);
    // Counted in real time this would make 45 + 60 = 105 s, beyond the 90 s refill, and the button
    // would have unlocked.
    tw.StepSeconds(60.f);
    EXPECT_FALSE(hud->energyDrinkBtn->interactable()) << "the refill counts game time";
    eng::Time::SetTimeScale(1.f);
    // Game time is now 45 + 45.5 = 90.5 s, just past the end of the refill.
    tw.StepSeconds(45.5f);
    EXPECT_TRUE(hud->energyDrinkBtn->interactable());
    EXPECT_TRUE(hud->energyDrinkAdIcon->activeSelf());
    EXPECT_FALSE(Active(hud->energyDrinkFill.Get()));
    EXPECT_TRUE(hud->energyDrinkUIShiny->isPlaying());
}

// Day 1 hides the selfie and energy drink buttons, day 3 shows everything at once, and day 2 shows
// those two later.
TEST_F(HudTest, DayStart_SetsTheDayDependentButtons) {
    struct Case {
        int day;
        bool selfieAndDrinkAtOnce, customization, hint;
    };
    // Day 2 last: its delayed pops are checked below.
    for (Case c : {Case{1, false, false, false}, Case{3, true, true, true}, Case{2, false, true, true}}) {
        // Days 2 and 3 start with the buttons hidden, so an active one was shown by the day start.
        // Day 1 starts with them visible, so a hidden one was hidden by it.
        for (eng::Button* b : {hud->selfieBtn.Get(), hud->energyDrinkBtn.Get(), hud->customizationBtn.Get(),
                               hud->hintBtn.Get()})
            b->gameObject().SetActive(c.day == 1);
        EventManager::Day::OnDayStart.Raise(Day(c.day));
        EXPECT_EQ(Active(hud->selfieBtn.Get()), c.selfieAndDrinkAtOnce) << "day " << c.day;
        EXPECT_EQ(Active(hud->energyDrinkBtn.Get()), c.selfieAndDrinkAtOnce) << "day " << c.day;
        // Day 1 is listed as false but expected active: the day start leaves the customisation and
        // hint buttons as they were set above, neither showing nor hiding them.
        EXPECT_EQ(Active(hud->customizationBtn.Get()), c.customization || c.day == 1) << "day " << c.day;
        EXPECT_EQ(Active(hud->hintBtn.Get()), c.hint || c.day == 1) << "day " << c.day;
        EXPECT_EQ(hud->isShakeLoopRunning(), c.hint) << "day " << c.day;
        // Stops the loop so that the next case's check reflects its own day start.
        hud->StopShakeLoop();
    }
    // Day 2 pops the selfie button in at 8 s and the energy drink at 9 s.
    tw.StepSeconds(7.9f);
    EXPECT_FALSE(Active(hud->selfieBtn.Get()));
    // 7.9 + 0.2 = 8.1 s, past the selfie pop at 8 s but before the drink's at 9 s.
    tw.StepSeconds(0.2f);
    EXPECT_TRUE(Active(hud->selfieBtn.Get()));
    EXPECT_FALSE(Active(hud->energyDrinkBtn.Get()));
    // Now at 9.7 s, about 0.7 s after the drink button appeared, which leaves time for its pop to
    // settle at scale 1.
    tw.StepSeconds(1.6f);
    EXPECT_TRUE(Active(hud->energyDrinkBtn.Get()));
    EXPECT_NEAR(hud->energyDrinkBtn->transform().localScale().x, 1.f, 1e-3f);
}

// Overrides the fixture's finished flag with 0 so that the tutorial is due. A missing template
// must be logged without stopping the rest of the day start.
TEST_F(HudTest, CustomizationTutorial_WithoutItsTemplateIsLoggedAndTheDayGoesOn) {
    UserPrefs::SetValue("Tutorial_Customization", 0);
    EventManager::Day::OnDayStart.Raise(Day(3));
    EXPECT_TRUE(tw.log().Saw("template 'UI_TutorialCustomization' not found"));
    EXPECT_TRUE(Active(hud->customizationBtn.Get()));
    // While the tutorial can show, the button opens the panel even with another one open, but only once.
    ASSERT_NE(OpenPanel(), nullptr);
    tw.log().Clear();
    Press(hud->customizationBtn.Get());
    // This differs from the gate table, where an open panel blocks the customisation button: a due
    // tutorial lifts that gate. Counting 1 also rules out a second request from the same press.
    EXPECT_EQ(Saw("event: UI.OpenPanel UI_Customization ScreenSpace"), 1);
    EXPECT_TRUE(tw.log().Saw("Prefab with name 'UI_Customization' not found in Resources."));
}

// The loop waits, then shakes the hint icon with a sound and particles. Hiding the HUD in the
// middle of a shake must restore the icon's scale, angle and colour.
TEST_F(HudTest, ShakeLoop_CallsForAttentionAndStopsBackToRest) {
    std::vector<SoundEffect> sounds;
    EventManager::Sounds::PlaySoundOneShotEnum.Attach(this,
                                                      [&](SoundEffect s, float) { sounds.push_back(s); });
    auto* particles = hud->hintBtnIcon->gameObject().AddComponent<eng::ParticleSystem>();
    // Neither playing on awake nor running now, so the later isPlaying check can only be satisfied
    // by the loop.
    particles->playOnAwake = false;
    particles->Stop();
    hud->_hintBtnParticles = particles;
    hud->hintBtnIcon->SetLocalEulerAngles({0.f, 0.f, -15.f});
    // ShowHUD and HideHUD reach the shake loop through the manager's reference to this HUD.
    manager->hud = hud;

    EventManager::UI::ShowHUD.Raise();
    EXPECT_TRUE(hud->isShakeLoopRunning());
    tw.StepSeconds(15.2f);
    EXPECT_TRUE(sounds.empty());
    // 15.2 + 0.2 = 15.4 s, so the first call for attention falls in that narrow window.
    tw.StepSeconds(0.2f);
    EXPECT_EQ(sounds, std::vector<SoundEffect>{SoundEffect::LootBox});
    EXPECT_TRUE(particles->isPlaying());
    tw.StepSeconds(0.5f);  // mid-shake

    EventManager::UI::HideHUD.Raise();
    EXPECT_FALSE(hud->isShakeLoopRunning());
    eng::Transform& icon = *hud->hintBtnIcon.Get();
    EXPECT_NEAR(icon.localScale().x, 1.f, 1e-4f);
    // Angles read back in the range 0 to 360, so -15 appears as 360 - 15 = 345.
    EXPECT_NEAR(icon.localEulerAngles().z, 345.f, 1e-3f) << "back to -15 degrees";
    EXPECT_EQ(icon.gameObject().GetComponent<eng::Image>()->color, eng::Color::White());

    // A hidden hint button (day 1, an emergency) keeps its loop silent.
    sounds.clear();
    hud->HideHintBtn();
    hud->StartShakeLoop();
    // Longer than the 15.4 s by which a visible button had already sounded, so silence here is due
    // to the hidden button.
    tw.StepSeconds(16.f);
    EXPECT_TRUE(sounds.empty());
}

// A new task must not join the old one's animation: it takes over the text, hides the tick and
// slides in from the start.
TEST_F(HudTest, TaskBanner_ASecondTaskRestartsFromHiddenWithTheNewTitle) {
    std::vector<SoundEffect> sounds;
    EventManager::Sounds::PlaySoundOneShotEnum.Attach(this,
                                                      [&](SoundEffect s, float) { sounds.push_back(s); });
    tw.Step();  // lays the banner out
    eng::RectTransform& banner = *hud->taskBanner.Get();
    // The banner's height doubles as its hidden y, which is why a layout frame must run first; an
    // unlaid banner could read 0.
    const float hidden = banner.rect().height;
    ASSERT_GT(hidden, 0.f);

    EventManager::Tasks::OnTaskCompleted.Raise(NamedTask("Feed the baby"));
    EXPECT_TRUE(banner.gameObject().activeSelf());
    // Interrupts the first run before its tick and sound are due.
    tw.StepSeconds(0.5f);
    EventManager::Tasks::OnTaskCompleted.Raise(NamedTask("Water the plants"));
    EXPECT_EQ(hud->taskTxt->text(), "Water the plants");
    // Checked before any further frame, so the reset has to happen inside the event itself.
    EXPECT_FLOAT_EQ(banner.anchoredPosition().y, hidden);
    EXPECT_FALSE(hud->taskTick->activeSelf());

    // By 1.05 s into the second run the banner has come down from y = 180 to -300 and shows its
    // tick.
    tw.StepSeconds(1.05f);
    EXPECT_NEAR(banner.anchoredPosition().y, -300.f, 1.f);
    EXPECT_TRUE(hud->taskTick->activeSelf());
    EXPECT_EQ(sounds, std::vector<SoundEffect>{SoundEffect::TaskDone}) << "only the finished run sounds";
    tw.StepSeconds(3.f);
    EXPECT_FALSE(banner.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(banner.anchoredPosition().y, hidden);
}

// Either event may end an emergency. The loop starts a fresh emergency for each, and the second
// pass depends on the first having restored everything.
TEST_F(HudTest, Emergency_HidesTheBottomRowTaskListAndHintUntilItEndsEitherWay) {
    for (eng::Event<std::shared_ptr<Task>>* end :
         {&EventManager::Tasks::OnEmergencyTaskComplete, &EventManager::Tasks::DeActivateEmergencyTask}) {
        EventManager::Tasks::ActivateTaskAsEmergency.Raise(NamedTask("Fire"));
        EXPECT_FALSE(Active(hud->bottomOverlay.Get()));
        // The task list is hidden through its alpha, while the bottom row and hint are
        // deactivated, so restoring them takes two different steps.
        EXPECT_EQ(hud->taskCanvas->alpha, 0.f);
        EXPECT_FALSE(Active(hud->hintBtn.Get()));
        end->Raise(NamedTask("Fire"));
        EXPECT_TRUE(Active(hud->bottomOverlay.Get())) << end->name();
        EXPECT_EQ(hud->taskCanvas->alpha, 1.f) << end->name();
        EXPECT_TRUE(Active(hud->hintBtn.Get())) << end->name();
    }
}

// Runs with time stopped, so the pointer's delay must count real time here too.
TEST_F(HudTest, InteractionTutorial_LiftsTheButtonAfterThePointerAndTheFirstPressDropsIt) {
    std::vector<eng::Vector2> pointers;
    EventManager::TutorialOnboarding::ShowPointer3D.Attach(this,
                                                           [&](eng::Vector2 p) { pointers.push_back(p); });
    int presses = 0;
    hud->OnInteractPressed.Attach(this, [&](bool) { ++presses; });
    eng::SceneObject& button = hud->interactionButton->gameObject();
    eng::Time::SetTimeScale(0.f);

    EventManager::TutorialOnboarding::ShowInteractionTutorial.Raise();
    EXPECT_TRUE(Active(hud->overlay.Get()));
    EXPECT_TRUE(PopUpManager::PopUpDisabled());
    ASSERT_NE(button.GetComponent<eng::Canvas>(), nullptr);
    // The canvas is added at once, but the raycaster and the raised sorting are only expected once
    // the pointer has appeared.
    EXPECT_EQ(button.GetComponent<eng::GraphicRaycaster>(), nullptr);
    tw.StepSeconds(0.25f);
    EXPECT_EQ(pointers, std::vector<eng::Vector2>{eng::Vector2(0.85f, 0.2f)});
    EXPECT_TRUE(button.GetComponent<eng::Canvas>()->overrideSorting);
    EXPECT_NE(button.GetComponent<eng::GraphicRaycaster>(), nullptr);

    Press(hud->interactionButton.Get());
    tw.Step();
    // The press that ends the tutorial still counts as an ordinary interaction; it is not
    // swallowed.
    EXPECT_EQ(presses, 1);
    EXPECT_FALSE(Active(hud->overlay.Get()));
    EXPECT_EQ(button.GetComponent<eng::Canvas>(), nullptr);
    EXPECT_EQ(button.GetComponent<eng::GraphicRaycaster>(), nullptr);
}

// Hides the button first, so the tutorial itself has to show it along with the overlay.
TEST_F(HudTest, BuildModeTutorial_SpotlightsTheGenericButtonUntilCompleted) {
    eng::SceneObject& button = hud->buildModeBtnGeneric->gameObject();
    button.SetActive(false);
    EventManager::TutorialOnboarding::StartBuildModeTut.Raise();
    EXPECT_TRUE(button.activeSelf());
    EXPECT_TRUE(Active(hud->overlay.Get()));
    EXPECT_NE(button.GetComponent<eng::GraphicRaycaster>(), nullptr);
    Press(hud->buildModeBtnGeneric.Get());
    EXPECT_TRUE(tw.log().Saw("event: UI.OpenPanel UI_BuildMode Overlay"));
    EXPECT_TRUE(tw.log().Saw("Prefab with name 'UI_BuildMode' not found in Resources."));
    // The spotlight ends with this event. The press above is checked only for its request to open
    // the panel.
    EventManager::TutorialOnboarding::CompleteBuildModeTut.Raise();
    tw.Step();
    EXPECT_FALSE(Active(hud->overlay.Get()));
    EXPECT_EQ(button.GetComponent<eng::Canvas>(), nullptr);
}

// The frame is made here because the shared build leaves this reference unset.
TEST_F(HudTest, SquareBannerFrame_FadesInAndOutAroundTheBanner) {
    eng::Image* frame = Make("SqFrame", root)->AddComponent<eng::Image>();
    frame->gameObject().SetActive(false);
    hud->sqBannerOverlay = frame;
    EventManager::AdEvents::ShowSquareBanner.Raise(BannerPosition{});
    EXPECT_TRUE(frame->gameObject().activeSelf());
    // By 0.6 s the fade has ended at an alpha of 0.3, so the frame stays translucent.
    tw.StepSeconds(0.6f);
    EXPECT_NEAR(frame->color.a, 0.3f, 1e-3f);
    EventManager::AdEvents::HideSquareBanner.Raise();
    tw.StepSeconds(0.6f);
    EXPECT_NEAR(frame->color.a, 0.f, 1e-3f);
    // Fading out ends in deactivation; an alpha of 0 alone would leave an invisible object active.
    EXPECT_FALSE(frame->gameObject().activeSelf());
}

}  // namespace
}  // namespace game::test
