/*
 * Takes emergency offers from the timer or a tap through the popup, the reward and the running
 * card to success or giving up. The manager picks an entry from its list and opens the popup;
 * accepting closes that, and the reward callback starts the task and opens the card. Tests raise
 * game and real ticks separately, because the offer counts game seconds while the popup's own
 * countdown goes on in a paused game. The active flag, the count of open panels and the popup
 * delay are static, so tests with several rounds restore them between rounds.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/WaypointIndicator.h"
#include "game/framework/GameManager.h"
#include "game/framework/TimeManager.h"
#include "game/framework/UIPanel.h"
#include "game/progression/UI_CompletionBanner.h"
#include "tests/game/progression/EmergencyTestSupport.h"

namespace game::test {
namespace {

// An offer that comes due at tick 120 and is blocked by a panel, a completed day or disabled
// popups is tried again 60 ticks later, at 180. The delay counter and a missing active task are
// different: they are checked again on every tick, so the popup opens as soon as they allow it.
TEST_F(EmergencyTest, TimedOffer_OpensAfterTheIntervalAndABlockedOfferComesBackAfterHalfOfIt) {
    struct Case {
        const char* name;
        int interval;
        /// Runs before each game tick (1-based).
        std::function<void(EmergencyTest&, int)> before;
        /// The tick on which the popup opens; 0 for none within 400.
        int opensAt;
    } cases[] = {
        {"nothing blocks", 120, nullptr, 120},
        {"a short interval", 5, nullptr, 5},
        {"a panel open at the 120th second", 120,
         [](EmergencyTest& t, int tick) {
             // Opened well before the offer is due and closed just after it was refused, so the
             // retry at 180 finds nothing in its way.
             if (tick == 100) t.panels->LoadPanel(UIPanels::UI_EmergencyTask, CanvasType::Overlay);
             if (tick == 121) UIPanel::CloseOrDestroy(t.Card()->gameObject());
         },
         180},
        {"the day completed at the 120th second", 120,
         [](EmergencyTest&, int tick) { GameManager::isDayCompleted = tick <= 120; }, 180},
        {"popups switched off at the 120th second", 120,
         [](EmergencyTest&, int tick) { PopUpManager::SetPopUpDisabled(tick <= 130); }, 180},
        {"the delay counter waits tick by tick", 120,
         [](EmergencyTest&, int tick) {
             // The counter is still 3 when the offer falls due at tick 120. It then drops to 2, 1
             // and 0 before ticks 121, 122 and 123, and the popup opens on the last of these.
             if (tick == 118) PopUpManager::popupDelayTimer = 3;
             if (tick > 120) --PopUpManager::popupDelayTimer;
         },
         123},
        {"the onboarding not done", 120, [](EmergencyTest& t, int) { t.onboarded = false; }, 0},
        {"no active task keeps the count", 120,
         [](EmergencyTest& t, int tick) {
             // The count stays at the interval while there is no task, so the offer opens on tick
             // 126, the first one with a task, and not 60 or 120 ticks later.
             t.active = tick <= 125 ? nullptr : MakeTask({MakeStep(TaskType::PickUp, ItemType::Book)});
             // The skipped offer set the popup delay; the rotation runs it down meanwhile.
             if (tick > 120) PopUpManager::popupDelayTimer = 0;
         },
         126},
    };
    // A single manager goes through all the cases, which is why the end of the loop puts back
    // everything a case may have changed.
    Manager({Data(TaskCharacter::Mom)});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager->displayInterval = c.interval;
        manager->_currentTime = 0;
        int opened = 0;
        for (int tick = 1; tick <= 400 && !opened; ++tick) {
            // Runs ahead of the tick, so a condition set for tick n already holds when the manager
            // handles that tick.
            if (c.before) c.before(*this, tick);
            GameTicks(1);
            if (Popup()) opened = tick;
        }
        EXPECT_EQ(opened, c.opensAt);
        if (opened) {
            EXPECT_TRUE(EmergencyTaskManager::isEmergencyTaskActive);
            EXPECT_EQ(PopUpManager::popupDelayTimer, 15) << "no timed popup follows at once";
            EXPECT_EQ(manager->_currentTime, 0);
            // Destroying the popup skips its normal closing, so the flag and the panel count have
            // to be reset by hand below.
            tw.world().DestroyImmediate(&Popup()->gameObject());
        }
        EmergencyTaskManager::isEmergencyTaskActive = false;
        UIManager::ResetOpenCount();
        PopUpManager::popupDelayTimer = 0;
        PopUpManager::SetPopUpDisabled(false);
        GameManager::isDayCompleted = false;
        onboarded = true;
        active = MakeTask({MakeStep(TaskType::PickUp, ItemType::EmptyMug)});
    }
    // The log isn't cleared between the cases, so this finds the message of the one without an
    // active task.
    EXPECT_TRUE(tw.log().Saw("Zelk >> No Active Task, Skip Emergency Popup"));
}

// 5.5 s give five ticks, a minute at time scale 0 gives none, and 5 s more bring the count to ten.
TEST_F(EmergencyTest, TimedOffer_CountsGameSecondsOnlySoAPauseDoesNotCount) {
    tw.world().CreateObject("TimeManager")->AddComponent<TimeManager>();
    Manager({Data(TaskCharacter::Mom)});
    manager->displayInterval = 10;
    tw.StepSeconds(5.5f);
    eng::Time::SetTimeScale(0.f);
    tw.StepSeconds(60.f);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(manager->_currentTime, 5);
    eng::Time::SetTimeScale(1.f);
    tw.StepSeconds(5.f);
    ASSERT_NE(Popup(), nullptr) << "opens at the 10th game second";
    // The open popup pauses the game. Giving up and waiting for it to slide away sets the time
    // scale back before the test ends.
    Popup()->giveUpButton.Get()->onClick.Invoke();
    tw.StepSeconds(0.7f);
}

// A negative interval switches off more than the timer: taps and task completions aren't heard
// either.
TEST_F(EmergencyTest, NegativeInterval_SilencesEveryHandlerOfTheManager) {
    Manager({Data(TaskCharacter::Mom)});
    manager->displayInterval = -1;
    GameTicks(300);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_FALSE(EventManager::Tasks::ShowEmergencyTaskPopup.HasHandlers());
    EXPECT_FALSE(EventManager::Tasks::OnEmergencyTaskComplete.HasHandlers());
    EXPECT_FALSE(EventManager::Timer::OnTickGameTime.HasHandlers());
}

TEST_F(EmergencyTest, EmptyList_IsLoggedAndTheManagerStaysSilent) {
    Manager({});
    EXPECT_TRUE(tw.log().Saw("no emergency tasks"));
    // With an interval of 1 a working timer would make an offer on the first tick.
    manager->displayInterval = 1;
    GameTicks(10);
    // No handler is expected here, so the event is raised only if someone listens.
    EventManager::Tasks::ShowEmergencyTaskPopup.RaiseIfHeard(TaskCharacter::Mom);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_FALSE(EventManager::Timer::OnTickGameTime.HasHandlers());
    // Enabling is where handlers could be attached again, so the manager has to check for the
    // empty list there too.
    manager->gameObject().SetActive(false);
    manager->gameObject().SetActive(true);
    EXPECT_FALSE(EventManager::Timer::OnTickGameTime.HasHandlers()) << "coming back does not wake it";
}

// The index counts up without wrapping and is reduced only for the lookup: with four entries, 5
// means entry 1, dad, and leaves 6. A tap walks on from the index to the first entry of that
// character, so for Dad from 2 it passes 2, 3 and 4, takes 5 and leaves 6. A character without an
// entry leaves 5, one more than a full round.
TEST_F(EmergencyTest, Selection_TimerTakesTheNextEntryAndATapTheNextOneOfThatCharacter) {
    auto mom = Data(TaskCharacter::Mom), dad = Data(TaskCharacter::Dad), mom2 = Data(TaskCharacter::Mom);
    auto conflicted = Data(TaskCharacter::Son);
    // Names the fixture's active task as a conflict, so this entry can be chosen but not offered.
    conflicted->conflictedTasks = {active};
    struct Case {
        const char* name;
        TaskCharacter who;
        int indexBefore;
        std::shared_ptr<EmergencyTaskData> chosen;
        bool opens;
        int indexAfter;
    } cases[] = {
        {"timer, first entry", TaskCharacter::NONE, 0, mom, true, 1},
        {"timer wraps round", TaskCharacter::NONE, 5, dad, true, 6},
        {"a tap skips to that character", TaskCharacter::Dad, 0, dad, true, 2},
        {"a tap takes the next one of that character", TaskCharacter::Mom, 1, mom2, true, 3},
        {"a tap wraps round to that character", TaskCharacter::Dad, 2, dad, true, 6},
        {"a tap on someone with no emergency", TaskCharacter::Principal, 0, nullptr, false, 5},
        {"the active task is in the conflict list", TaskCharacter::Son, 0, conflicted, false, 4},
    };
    Manager({mom, dad, mom2, conflicted});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager->currentIndex = c.indexBefore;
        manager->_currentTime = 50;
        tw.log().Clear();
        // NONE takes whatever entry is next, as the timer does; a character limits the search to
        // its own entries.
        EventManager::Tasks::ShowEmergencyTaskPopup.Raise(c.who);
        // An entry refused for a conflict remains selected, while a search without a match leaves
        // null.
        EXPECT_EQ(manager->_currentSelectedTaskData, c.chosen);
        EXPECT_EQ(manager->currentIndex, c.indexAfter);
        EXPECT_EQ(manager->_currentTime, 0) << "every attempt with an active task restarts the count";
        EXPECT_EQ(Popup() != nullptr, c.opens);
        // Both refusals log the same message, so the log alone doesn't tell them apart.
        EXPECT_EQ(tw.log().Saw("Zelk >> Task Conflict, Won't show emergency Popup"), !c.opens);
        if (Popup()) tw.world().DestroyImmediate(&Popup()->gameObject());
        EmergencyTaskManager::isEmergencyTaskActive = false;
        UIManager::ResetOpenCount();
    }
}

// The popup stops game time and so has to count down on real ticks. Ten ticks use up its ten
// seconds and the next one gives up, which closes the popup and lets the game run again.
TEST_F(EmergencyTest, Popup_ShowsTheOfferPausesAndGivesUpOnTheEleventhRealTickAlsoWhilePaused) {
    tw.world().CreateObject("TimeManager")->AddComponent<TimeManager>();
    Manager({Data(TaskCharacter::Mom, 75)});
    int realTicks = 0;
    // Attached just before the popup opens, with no step between, so it counts the same ticks as
    // the popup's countdown.
    EventManager::Timer::OnTickRealTime.Attach(&realTicks, [&realTicks] { ++realTicks; });
    EventManager::Tasks::ShowEmergencyTaskPopup.Raise(TaskCharacter::NONE);
    UI_EmergencyTaskPopUp* popup = Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->taskDescription.Get()->text(), "<color=#E65001>Task:</color> Something is wrong");
    EXPECT_NE(popup->rewardDescription.Get()->text().find("75"), std::string::npos);
    EXPECT_EQ(Sounds(SoundEffect::EmergencyTask), 1);
    EXPECT_EQ(Designs("Gameplay:UI:EmergencyTask:Open"), 1);
    EXPECT_EQ(eng::Time::timeScale(), 0.f) << "the offer pauses the game";
    // Steps until the tick arrives instead of for a fixed time, so it doesn't matter how far into
    // a second the popup opened. The loop relies on real ticks going on at time scale 0.
    while (realTicks < 10)
        tw.Step();
    EXPECT_FALSE(popup->isClosing()) << "ten real seconds are not yet up";
    while (realTicks < 11)
        tw.Step();
    EXPECT_TRUE(popup->isClosing());
    EXPECT_FALSE(EmergencyTaskManager::isEmergencyTaskActive);
    EXPECT_EQ(Designs("Gameplay:UI:EmergencyTask:TimeUp"), 1);
    EXPECT_EQ(Sounds(SoundEffect::Swoosh), 1);
    // Closing only starts the slide; the object, the panel count and the pause are gone once it
    // has ended.
    tw.StepSeconds(0.7f);
    EXPECT_EQ(Popup(), nullptr) << "slid away and destroyed";
    EXPECT_EQ(UIManager::openCount(), 0);
    EXPECT_EQ(eng::Time::timeScale(), 1.f);
    EXPECT_EQ(Designs("Gameplay:UI:EmergencyTask:Close"), 1);
}

// Each case leaves the popup one way and then tries all the others while it slides out. Exactly
// one exit may be reported, and the panel count may drop only once.
TEST_F(EmergencyTest, Popup_TheFirstExitWinsAndLaterPressesOrTicksCloseNothingAgain) {
    struct Case {
        const char* name;
        std::function<void(UI_EmergencyTaskPopUp&)> first;
        const char* design;
    } cases[] = {
        {"accept", [](UI_EmergencyTaskPopUp& p) { p.acceptButton.Get()->onClick.Invoke(); },
         "Gameplay:UI:EmergencyTask:Accept"},
        {"give up", [](UI_EmergencyTaskPopUp& p) { p.giveUpButton.Get()->onClick.Invoke(); },
         "Gameplay:UI:EmergencyTask:GiveUp"},
        {"time up", [this](UI_EmergencyTaskPopUp&) { RealTicks(11); }, "Gameplay:UI:EmergencyTask:TimeUp"},
    };
    Manager({Data(TaskCharacter::Mom)});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        design.clear();
        tw.log().Clear();
        EventManager::Tasks::ShowEmergencyTaskPopup.Raise(TaskCharacter::NONE);
        UI_EmergencyTaskPopUp* popup = Popup();
        ASSERT_NE(popup, nullptr);
        c.first(*popup);
        // Accepting clears the flag as well; it is set again when the reward starts the task.
        EXPECT_TRUE(EmergencyTaskManager::isEmergencyTaskActive == false);
        popup->acceptButton.Get()->onClick.Invoke();
        popup->giveUpButton.Get()->onClick.Invoke();
        // These calls go past the buttons, so disabling the buttons isn't enough and the popup
        // needs a guard of its own.
        popup->OnClickAccept();
        popup->OnClickGiveUp();
        // More than the eleven ticks that would end an open offer.
        RealTicks(20);
        EXPECT_FALSE(popup->acceptButton.Get()->interactable());
        EXPECT_EQ(Designs("Gameplay:UI:EmergencyTask:Accept") + Designs("Gameplay:UI:EmergencyTask:GiveUp") +
                      Designs("Gameplay:UI:EmergencyTask:TimeUp"),
                  1);
        EXPECT_EQ(Designs(c.design), 1);
        tw.StepSeconds(0.7f);
        EXPECT_EQ(Popup(), nullptr);
        // Closing twice would take the count below zero, which the log check below would catch as
        // well.
        EXPECT_EQ(UIManager::openCount(), 0);
        EXPECT_FALSE(tw.log().Saw("Negative UI Count!"));
    }
}

// The task has no time limit (0 seconds), so the card can't give up during the long run of ticks
// at the end.
TEST_F(EmergencyTest, Start_AfterTheRewardStartsTheTaskAndOpensACardThatHoldsNoPanelCount) {
    Manager({Data(TaskCharacter::Mom, 40, 0)});
    RunToRunning();
    ASSERT_EQ(started.calls.size(), 1u);
    EXPECT_EQ(std::get<0>(started.calls[0]), manager->_currentSelectedTaskData->task);
    EXPECT_TRUE(EmergencyTaskManager::isEmergencyTaskActive);
    ASSERT_NE(Card(), nullptr);
    EXPECT_EQ(Card()->title.Get()->text(), "Help!");
    // The popup has released its count and the card adds none, so the total is 0 although a card
    // is on screen.
    EXPECT_EQ(UIManager::openCount(), 0) << "the card does not keep other popups and the resume away";
    EXPECT_TRUE(eng::WaypointIndicator::allHidden());
    GameTicks(1000);
    EXPECT_EQ(Find<UI_EmergencyTaskPopUp>(), nullptr) << "no timed offer while one runs";
}

TEST_F(EmergencyTest, Start_WithoutSelectedDataLogsAndClearsTheFlag) {
    Manager({Data(TaskCharacter::Mom)});
    // Set by hand, so that finding it cleared proves the failed start did it.
    EmergencyTaskManager::isEmergencyTaskActive = true;
    manager->OnRewardEmergencyTaskReward();
    EXPECT_TRUE(tw.log().Saw("Error"));
    EXPECT_FALSE(EmergencyTaskManager::isEmergencyTaskActive);
    EXPECT_TRUE(started.calls.empty());
}

// Minutes aren't padded but seconds are, so 605 s = 10 × 60 + 5 reads 10:05. A 12 s card shows
// 0:12 until its second tick and afterwards 13 minus the number of ticks: 0:11 after two, 0:10
// after three, 0:01 after twelve.
TEST_F(EmergencyTest, Card_CountsDownInMinutesAndSecondsTurnsRedAtTenAndGivesUpAfterZero) {
    struct Format {
        int seconds;
        const char* text;
    } formats[] = {{0, "0:00"},  {9, "0:09"},  {10, "0:10"},  {59, "0:59"},
                   {60, "1:00"}, {61, "1:01"}, {605, "10:05"}};
    for (const Format& f : formats)
        EXPECT_EQ(UI_EmergencyTask::FormatTime(f.seconds), f.text) << f.seconds;

    Manager({Data(TaskCharacter::Mom, 40, 12)});
    RunToRunning();
    UI_EmergencyTask* card = Card();
    eng::Text* timer = card->timer.Get();
    // A copy taken before the countdown reaches ten, since the same text object turns red later.
    const eng::Color own = timer->color;
    EXPECT_EQ(timer->text(), "0:12");
    GameTicks(2);
    EXPECT_EQ(timer->text(), "0:11");
    EXPECT_EQ(timer->color, own);
    GameTicks(1);
    EXPECT_EQ(timer->text(), "0:10");
    EXPECT_EQ(timer->color, (eng::Color{1.f, 0.f, 0.f, 1.f}));
    GameTicks(9);
    EXPECT_TRUE(gaveUp.calls.empty()) << "the 12th tick shows 0:01";
    GameTicks(1);
    ASSERT_EQ(gaveUp.calls.size(), 1u) << "a 12 s task gives up on the 13th tick";
    EXPECT_EQ(std::get<0>(gaveUp.calls[0]), manager->_currentSelectedTaskData->task);
    EXPECT_FALSE(EmergencyTaskManager::isEmergencyTaskActive);
    EXPECT_EQ(Sounds(SoundEffect::WrongTap), 1);
    EXPECT_FALSE(eng::WaypointIndicator::allHidden());
    // The card goes away only with the next frame, so one step is needed before looking for it.
    tw.Step();
    EXPECT_EQ(Card(), nullptr);
}

// A time limit of 0 means none and hides the timer instead of giving up at once. An empty title
// and a task that can't be cancelled hide their parts of the card in the same way.
TEST_F(EmergencyTest, Card_WithoutTimerNeverGivesUpAndWithoutCancelHasNoButton) {
    auto data = Data(TaskCharacter::Mom, 40, 0);
    data->canCancelTask = false;
    data->taskTitle = "";
    Manager({data});
    RunToRunning();
    UI_EmergencyTask* card = Card();
    EXPECT_FALSE(card->timerContainer.Get()->activeSelf());
    EXPECT_FALSE(card->closeBtn.Get()->gameObject().activeSelf());
    EXPECT_FALSE(card->title.Get()->gameObject().activeSelf());
    GameTicks(500);
    EXPECT_TRUE(gaveUp.calls.empty());
    EXPECT_NE(Card(), nullptr);
}

// Follows one offer through all its states and raises a success in each. Only a running task pays,
// and only if the event names that task or none. After that, a second round is given up and must
// add nothing.
TEST_F(EmergencyTest, Success_PaysTheRewardOnceOnlyWhileRunningAndOnlyForItsOwnTask) {
    Manager({Data(TaskCharacter::Mom, 55)});
    EventManager::Tasks::OnEmergencyTaskComplete.Raise(nullptr);
    EXPECT_TRUE(paid.empty()) << "nothing runs yet";
    EventManager::Tasks::ShowEmergencyTaskPopup.Raise(TaskCharacter::NONE);
    EventManager::Tasks::OnEmergencyTaskComplete.Raise(nullptr);
    EXPECT_TRUE(paid.empty()) << "offered is not running";
    Popup()->acceptButton.Get()->onClick.Invoke();
    // Called in place of the reward flow, and twice, because a repeated callback must not start
    // the task again.
    manager->OnRewardEmergencyTaskReward();
    manager->OnRewardEmergencyTaskReward();
    EXPECT_EQ(started.calls.size(), 1u) << "a second reward does not start it again";
    // A task of its own, so its pointer differs from the running one and the success isn't taken.
    EventManager::Tasks::OnEmergencyTaskComplete.Raise(MakeTask({}));
    EXPECT_TRUE(paid.empty()) << "another task's success is not this one's";
    EventManager::Tasks::OnEmergencyTaskComplete.Raise(nullptr);
    EventManager::Tasks::OnEmergencyTaskComplete.Raise(nullptr);
    // Even the right task pays nothing now, because the first null success has already ended the
    // run.
    EventManager::Tasks::OnEmergencyTaskComplete.Raise(manager->_currentSelectedTaskData->task);
    EXPECT_EQ(paid, std::vector<int>{55});
    EXPECT_NE(Find<UI_CompletionBanner>(), nullptr);
    tw.Step();
    EXPECT_EQ(Card(), nullptr);
    // The card goes on the next step, but the flag stays up for as long as the completion banner
    // is shown.
    EXPECT_TRUE(EmergencyTaskManager::isEmergencyTaskActive) << "until the banner has gone";
    tw.StepSeconds(4.5f);
    EXPECT_EQ(Find<UI_CompletionBanner>(), nullptr);
    EXPECT_FALSE(EmergencyTaskManager::isEmergencyTaskActive);
    EXPECT_EQ(Sounds(SoundEffect::TaskDone), 1);
    EXPECT_EQ(UIManager::openCount(), 0);

    EventManager::Tasks::ShowEmergencyTaskPopup.Raise(TaskCharacter::NONE);
    Popup()->acceptButton.Get()->onClick.Invoke();
    manager->OnRewardEmergencyTaskReward();
    Card()->closeBtn.Get()->onClick.Invoke();
    EventManager::Tasks::OnEmergencyTaskComplete.Raise(nullptr);
    // Still the single 55 from the first round, so the second one added no payment.
    EXPECT_EQ(paid, std::vector<int>{55}) << "a success after the give-up pays nothing";
}

}  // namespace
}  // namespace game::test
