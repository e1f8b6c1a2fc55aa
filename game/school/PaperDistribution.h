#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/interaction/BaseInteractable.h"
#include "game/progression/TaskMiniGameType.h"
#include "game/school/ActivityFrame.h"
#include "game/school/ClassHooks.h"

namespace eng {
class Camera;
class Collider;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class AIManager;
class InteractableDrawTest;
class InteractableStudent;
class Interactable_SingleDoor;
class Task;
class UI_PaperDistribution;

/// Handing out the test papers: each swipe throws the next paper onto the free desk nearest to where it
/// ended and that desk's pupil starts writing; after the writing time the bell ends it and the drawing
/// test that follows takes the player over.
class PaperDistribution : public BaseInteractable {
public:
    /// The world point a swipe ended on.
    static inline ClassNotification<eng::Vector3> OnSwipe{"PaperDistribution.OnSwipe"};
    /// The panel's close button was pressed.
    static inline ClassNotification<> FinishTest{"PaperDistribution.FinishTest"};

    static constexpr float kWritingSeconds = 5.f;
    static constexpr float kTakeOverAfter = 1.f;
    static constexpr float kReturnStagger = 0.15f;
    static constexpr float kWrapUpAfter = 1.5f;
    static constexpr float kDrawTestAfter = 2.f;

    TaskMiniGameType testType = TaskMiniGameType::PaperDistribution;
    /// The register the task's pupils are looked up in; unset, the school's own answers.
    eng::Ref<AIManager> pupils;
    eng::Ref<eng::Transform> interactionPos;
    eng::Ref<eng::Camera> testCamera;
    eng::Ref<eng::Collider> trigger;
    eng::Ref<eng::SceneObject> zone;
    std::vector<eng::Ref<eng::Transform>> tests3D;
    std::vector<eng::Ref<eng::Transform>> testPositions;
    eng::Ref<eng::SceneObject> fillSound;
    eng::Ref<Interactable_SingleDoor> door;
    eng::Ref<InteractableDrawTest> drawTest;

    std::vector<eng::Ref<eng::Transform>> availableTestPositions;
    std::vector<eng::Ref<InteractableStudent>> students;
    eng::Ref<UI_PaperDistribution> uiPanel;
    bool isTestActive = false;
    int testIndex = 0;
    std::vector<eng::Vector3> orgTestPos;
    std::vector<eng::Vector3> orgTestRot;

    /// The index in `desks` of the one nearest to `point`; the first wins a tie; none when empty.
    static std::optional<size_t> NearestDesk(const std::vector<eng::Vector3>& desks, eng::Vector3 point);

    bool armed() const { return _armed; }
    bool running() const { return _frame.running(); }

    void IdleInteraction(IPickable* pickable) override;

    static void Reflect(eng::FieldTable<PaperDistribution>& f);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(eng::Collider& other) override;

private:
    void OnTaskActivated(std::shared_ptr<Task> task);
    void HookRun(bool attach);
    void Arm(bool on);
    void TakeOver();
    void OnThrow(eng::Vector3 point);
    void StartWriting();
    void OnFinish();
    void WrapUp();
    void HandOverCamera();
    /// A panel closed under the duty (backed out of) leaves no way to hand out the papers.
    void OnPanelClosed();

    ActivityFrame _frame{*this, "PaperDistribution"};
    std::shared_ptr<Task> _thisTask;
    bool _armed = false;
};

}  // namespace game
