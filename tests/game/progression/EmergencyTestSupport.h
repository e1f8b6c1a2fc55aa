/*
 * Puts an emergency manager into a test world and lets a test drive it through the static events.
 * The constructor resets shared static state, creates the UIManager and answers the game's queries
 * from fields of the fixture. A test then calls Manager(), and after it RunToRunning() or the tick
 * helpers. Coins, emergency starts and give-ups land in `paid`, `started` and `gaveUp` for the
 * test to compare.
 */
#pragma once

#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/scene/AssetPaths.h"
#include "engine/scene/Resources.h"
#include "engine/time/Time.h"
#include "game/framework/EventManager.h"
#include "game/framework/PopUpManager.h"
#include "game/framework/UIManager.h"
#include "game/progression/EmergencyTaskData.h"
#include "game/progression/EmergencyTaskManager.h"
#include "game/progression/EmergencyTypes.h"
#include "game/progression/UI_EmergencyTask.h"
#include "game/progression/UI_EmergencyTaskPopUp.h"
#include "tests/game/progression/OnboardingTestSupport.h"
#include "tests/game/progression/TaskTestSupport.h"
#include "tests/support/Recorder.h"

namespace game::test {

/// The emergency manager over the shipped panel templates and a real panel system, with the
/// onboarding done, one active day task, and the coins and emergency starts recorded.
class EmergencyTest : public OnboardingTest {
public:
    EmergencyTest() {
        RegisterEmergencyTypes();
        eng::Assets::SetRoot(HOMEDAY_ASSETS_DIR);
        eng::Resources::Clear();
        // These statics outlive a test, so they are reset here and again in the destructor; a
        // value left by one test would otherwise reach the next.
        EmergencyTaskManager::isEmergencyTaskActive = false;
        PopUpManager::popupDelayTimer = 0;
        panels = tw.world().CreateObject("UIManager")->AddComponent<UIManager>();
        using E = EventManager;
        // Both answers are read from the fields at the time of the query, so a test can change
        // `onboarded` or `active` after construction.
        E::TutorialOnboarding::IsTutorialCompleted.Attach(this, [this] { return onboarded; });
        E::Tasks::GetCurrentActiveTask.Attach(this, [this] { return active; });
        E::Game::PauseTimeScale.Attach(this, [] { eng::Time::SetTimeScale(0.f); });
        // A plain resume leaves time stopped while a panel is open; the forceful one below skips
        // that check.
        E::Game::ResumeTimeScale.Attach(this, [] {
            if (!UIManager::IsUIOpen()) eng::Time::SetTimeScale(1.f);
        });
        E::Game::ResumeTimeScaleForceFully.Attach(this, [] { eng::Time::SetTimeScale(1.f); });
        E::Economy::AddCash.Attach(
            this, [this](int amount, eng::Vector3, eng::Transform*, CanvasType) { paid.push_back(amount); });
        started.Listen(E::Tasks::ActivateTaskAsEmergency);
        gaveUp.Listen(E::Tasks::DeActivateEmergencyTask);
    }
    ~EmergencyTest() override {
        EmergencyTaskManager::isEmergencyTaskActive = false;
        PopUpManager::popupDelayTimer = 0;
        // A test may end while paused, and a time scale left at 0 would carry over to the next
        // one.
        eng::Time::SetTimeScale(1.f);
    }

    static std::shared_ptr<EmergencyTaskData> Data(TaskCharacter who, int cash = 40, int timer = 60) {
        auto d = std::make_shared<EmergencyTaskData>();
        d->character = who;
        d->cashReward = cash;
        d->timer = timer;
        d->canCancelTask = true;
        d->taskTitle = "Help!";
        d->taskDescription = "Something is wrong";
        d->task = MakeTask({MakeStep(TaskType::Interact, ItemType::None)});
        return d;
    }

    /// A started manager; `list` is set after its start so that its order is the test's own.
    EmergencyTaskManager& Manager(std::vector<std::shared_ptr<EmergencyTaskData>> list) {
        eng::SceneObject* o = tw.world().CreateObject("EmergencyTaskManager");
        // Kept inactive until the component has its list, so the manager does not come alive with
        // an empty one.
        o->SetActive(false);
        manager = o->AddComponent<EmergencyTaskManager>();
        // Copied, not moved, because the same list is assigned again after the step.
        manager->emergencyTasks = list;
        o->SetActive(true);
        tw.Step();
        manager->emergencyTasks = std::move(list);
        manager->currentIndex = 0;
        return *manager;
    }

    // Raises the tick event by hand without stepping the world, so n ticks do not move engine time
    // by themselves.
    void GameTicks(int n) {
        for (int i = 0; i < n; ++i)
            EventManager::Timer::OnTickGameTime.Raise();
    }
    void RealTicks(int n) {
        for (int i = 0; i < n; ++i)
            EventManager::Timer::OnTickRealTime.Raise();
    }
    template <class T>
    T* Find() {
        auto all = tw.world().FindObjectsOfType<T>();
        return all.empty() ? nullptr : all.front();
    }
    UI_EmergencyTaskPopUp* Popup() { return Find<UI_EmergencyTaskPopUp>(); }
    UI_EmergencyTask* Card() { return Find<UI_EmergencyTask>(); }

    /// Offers the first emergency, accepts it and lets the reward arrive.
    void RunToRunning() {
        // Needs Manager() first, since `manager` is null until then. A failed ASSERT returns from
        // this method alone, so the calling test still runs on.
        EventManager::Tasks::ShowEmergencyTaskPopup.Raise(TaskCharacter::NONE);
        ASSERT_NE(Popup(), nullptr);
        Popup()->acceptButton.Get()->onClick.Invoke();
        manager->OnRewardEmergencyTaskReward();
        tw.StepSeconds(1.f);
        ASSERT_TRUE(manager->isRunning());
    }

    UIManager* panels = nullptr;
    EmergencyTaskManager* manager = nullptr;
    bool onboarded = true;
    std::shared_ptr<Task> active = MakeTask({MakeStep(TaskType::PickUp, ItemType::EmptyMug)});
    std::vector<int> paid;
    Recorder<std::shared_ptr<Task>> started, gaveUp;
};

}  // namespace game::test
