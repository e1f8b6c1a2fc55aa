#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/interaction/BaseInteractable.h"
#include "game/progression/InjuryType.h"
#include "game/school/ActivityFrame.h"

namespace eng {
class Camera;
class Collider;
class PhysicsRaycaster;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class AIManager;
class IInjury;
class InteractableStudent;
class Task;
class UI_EmergencyNursing;

/// The school nurse's bed: an injured pupil is treated in a close view with a short touch game (the
/// injury made from the task's kind), then gets up cured. An accepted emergency starts the same treatment
/// at once and is told when it is done.
class InteractableNursing : public BaseInteractable {
public:
    struct InjuryPrefab {
        InjuryType type = InjuryType::Stitch;
        eng::TemplateRef prefab;
        static void Reflect(eng::FieldTable<InjuryPrefab>& f);
    };

    static constexpr float kFadeSeconds = 2.f;
    static constexpr float kCutAt = 1.f;
    static constexpr float kPanelAfter = 1.f;
    static constexpr float kApproachSeconds = 1.f;
    static constexpr float kCuredMoveSeconds = 0.5f;
    static constexpr float kCuredWait = 1.5f;
    static constexpr float kFaceSeconds = 3.f;
    static constexpr float kHandBackAfter = 1.f;

    eng::Ref<eng::Camera> nursingCamera;
    eng::Ref<eng::PhysicsRaycaster> nursingRay;
    eng::Ref<eng::Collider> trigger;
    eng::Ref<eng::SceneObject> zone;
    eng::Ref<eng::Transform> interactionPos;
    /// [0] the close view at the cut; [1] the view while the cured pupil gets up.
    std::vector<eng::Ref<eng::Transform>> camPositions;
    std::vector<InjuryPrefab> injuryPrefabs;
    /// The register the pupil is looked up in; unset, the school's own answers.
    eng::Ref<AIManager> pupils;

    eng::Ref<eng::SceneObject> currentInjury;
    eng::Ref<InteractableStudent> injuredStudent;
    eng::Ref<UI_EmergencyNursing> uiPanel;
    bool inNursing = false;
    bool isEmergencyTask = false;

    IInjury* injury() const;
    const std::shared_ptr<Task>& thisTask() const { return _thisTask; }
    bool armed() const { return _armed; }

    void IdleInteraction(IPickable* pickable) override;

    static void Reflect(eng::FieldTable<InteractableNursing>& f);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(eng::Collider& other) override;

private:
    bool Concerns(const std::shared_ptr<Task>& task) const;
    void OnTaskActivated(std::shared_ptr<Task> task);
    void OnEmergencyStart(std::shared_ptr<Task> task);
    void OnEmergencyDropped(std::shared_ptr<Task> task);
    void Arm(bool on);
    void FindStudent(const std::shared_ptr<Task>& task);
    void TakeOver();
    void Cut();
    void SetUpInjury();
    void OpenPanel();
    void OnStudentCured();
    void EndMarking();
    void HandBack();
    /// The defensive way out of a run that cannot go on.
    void Abandon(std::string_view missing);
    void SwitchCameras(bool nursing);
    std::shared_ptr<Task> runTask() const { return _runTask ? _runTask : _thisTask; }

    ActivityFrame _frame{*this, "InteractableNursing"};
    /// The task this activity was armed for by the day.
    std::shared_ptr<Task> _thisTask;
    /// The emergency's own task while an emergency run goes on; the armed task stays armed meanwhile.
    std::shared_ptr<Task> _runTask;
    bool _armed = false;
    bool _cured = false;
    bool _normalRun = false;
};

}  // namespace game
