#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Routine.h"
#include "game/interaction/BaseInteractable.h"
#include "game/progression/TaskMiniGameType.h"
#include "game/school/ActivityFrame.h"
#include "game/school/ActivityHaptics.h"

namespace eng {
class AudioSource;
class Camera;
class Collider;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class AIManager;
class InteractableStudent;
class Task;
class UI_CheatCatch;

/// Exam supervision: the task's pupils write at their desks and some cheat now and then; holding the view
/// on a cheating pupil for 3 s catches it, and three catches end the duty.
class InteractableCheatCatch : public BaseInteractable {
public:
    /// A draw in [min, max); the dice of the cheating re-roll.
    using RandomSource = std::function<int(int minInclusive, int maxExclusive)>;

    struct Pupil {
        eng::Ref<InteractableStudent> student;
        bool cheating = false;
        /// The pupil's cheating pose.
        std::string animKey;
    };

    static constexpr float kWatchSeconds = 3.f;
    static constexpr float kProbeRadius = 0.15f;
    static constexpr float kProbeDistance = 100.f;
    static constexpr float kWatchFov = 35.f;
    static constexpr float kFirstRerollAfter = 2.f;
    static constexpr float kRerollEvery = 2.5f;
    static constexpr int kCatchesToEnd = 3;
    static constexpr float kEndAfterLastCatch = 2.5f;

    TaskMiniGameType testType = TaskMiniGameType::CheatCatch;
    /// The register the task's pupils are looked up in; unset, the school's own answers.
    eng::Ref<AIManager> pupils;
    eng::Ref<eng::Collider> trigger;
    eng::Ref<eng::SceneObject> zone;
    /// Where the player stands during the duty.
    eng::Ref<eng::Transform> interactionPos;
    /// The exam papers on the desks, shown during the duty.
    std::vector<eng::Ref<eng::SceneObject>> tests;
    eng::Ref<eng::AudioSource> tick;
    /// Layers the view probe tests.
    int raycastLayer = 0;
    /// The world height a caught pupil stands at in its pose.
    float caughtHeight = -0.328f;

    /// The pupils still in the exam, in task order; caught ones leave it.
    std::vector<Pupil> cheaters;
    eng::Ref<eng::Camera> testCamera;
    eng::Ref<UI_CheatCatch> _uiPanel;
    float _camFov = 60.f;
    float targetFov = 60.f;
    bool _isTestActive = false;
    bool _isTimerActive = false;
    int _caughtCheaters = 0;
    eng::Ref<InteractableStudent> studentUnderWatch;
    RandomSource random;

    /// Who cheats after one re-roll of `count` pupils: each on a 1 of 0..3, and the first when nobody drew
    /// it.
    static std::vector<bool> Reroll(size_t count, const RandomSource& random);

    bool armed() const { return _armed; }
    bool running() const { return _frame.running(); }
    /// The catches that end this duty: three, or every pupil when fewer sit the exam.
    int catchesNeeded() const { return _catchesNeeded; }
    const Pupil* FindPupil(const InteractableStudent* student) const;

    void IdleInteraction(IPickable* pickable) override;

    static void Reflect(eng::FieldTable<InteractableCheatCatch>& f);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnTriggerEnter(eng::Collider& other) override;

private:
    void OnTaskActivated(std::shared_ptr<Task> task);
    void Arm(bool on);
    void StartTest();
    void PlacePlayer();
    void OpenPanel();
    eng::Routine CheatingRoutine();
    void RerollCheaters();
    void Watch();
    void StartWatch(InteractableStudent& student);
    void StopWatch();
    void Catch();
    void ShowCatch(eng::Ref<InteractableStudent> caught);
    void EndTest();
    /// A panel closed under the duty (backed out of) leaves nothing to catch with.
    void OnPanelClosed();
    void StopExam();
    void ShowTests(bool on);

    ActivityFrame _frame{*this, "InteractableCheatCatch"};
    ActivityHaptics _haptics;
    eng::RoutineHandle testRoutine;
    std::shared_ptr<Task> _thisTask;
    eng::Vector3 _plyrPosOrg{0.f};
    eng::Vector3 _plyrRotOrg{0.f};
    bool _armed = false;
    int _catchesNeeded = kCatchesToEnd;
};

}  // namespace game
