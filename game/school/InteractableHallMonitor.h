#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/interaction/BaseInteractable.h"
#include "game/school/ActivityFrame.h"
#include "game/school/InspectionData.h"

namespace eng {
class AudioClip;
class Collider;
class ParticleSystem;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class InspectionItem;
class AIManager;
class InteractableStudent;
class Interactable_SingleDoor;
class Task;
class UI_HallMonitor;

/// The hall checkpoint: the hall doors lock, the task's pupils queue before a scanner, and the player
/// searches each one, pats it down for its hidden item, and arrests or approves it.
class InteractableHallMonitor : public BaseInteractable {
public:
    struct StudentItem {
        eng::Ref<InteractableStudent> student;
        InspectionItemData item;
    };

    /// Raised by the panel: Search pressed.
    static inline eng::Event<> OnStudentSearch{"InteractableHallMonitor.OnStudentSearch"};
    /// Raised by the panel: the pat-down found that item.
    static inline eng::Event<InspectionItem*> OnItemFound{"InteractableHallMonitor.OnItemFound"};
    /// Raised by the panel: true to arrest, false to approve.
    static inline eng::Event<bool> OnStudentInspected{"InteractableHallMonitor.OnStudentInspected"};

    static constexpr float kResetAfter = 30.f;
    static constexpr float kReleaseAfter = 5.f;

    /// Shown from the start until the reset after the end.
    /// The register the task's pupils are looked up in; unset, the school's own answers.
    eng::Ref<AIManager> pupils;
    eng::Ref<eng::SceneObject> securityScanner;
    eng::Ref<eng::ParticleSystem> scanEffect;
    /// Opened and locked while the duty is armed and running.
    std::vector<eng::Ref<Interactable_SingleDoor>> doors;
    eng::Ref<eng::Collider> trigger;
    eng::Ref<eng::SceneObject> zone;
    /// [0] where the searched pupil stands, [1] where the player stands.
    std::vector<eng::Ref<eng::Transform>> inspectionPos;
    /// Queue places, [0] at the scanner.
    std::vector<eng::Ref<eng::Transform>> movePos;
    std::vector<eng::Ref<eng::Transform>> seats;
    std::vector<eng::Ref<eng::Transform>> punishPos;
    std::shared_ptr<InspectionData> data;
    std::shared_ptr<eng::AudioClip> scanSound;

    /// The task's pupils in character order with their items.
    std::vector<StudentItem> studentsItems;
    eng::Ref<InteractableStudent> selectedStudent;
    eng::Ref<UI_HallMonitor> uiPanel;
    eng::Ref<InspectionItem> foundItem;
    int itemsToFind = 0;
    bool isStudentGuilty = false;
    int checkIndex = 0;
    int currSeat = 0;
    int punishments = 0;

    bool armed() const { return _armed; }
    bool running() const { return _frame.running(); }

    void IdleInteraction(IPickable* pickable) override;

    static void Reflect(eng::FieldTable<InteractableHallMonitor>& f);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(eng::Collider& other) override;

private:
    void OnTaskActivated(std::shared_ptr<Task> task);
    std::string scanSoundName() const;
    void SetScanSoundName(const std::string& name);
    void Listen(bool on);
    void Arm(bool on);
    void StartInspection();
    void OpenPanel();
    /// Turns the player's body and view toward `target` over `seconds`, then runs `then`.
    void TurnTo(eng::Transform& target, float seconds, std::function<void()> then);
    void TurnToScannerAndQueue();
    void MoveQueue();
    void Search();
    void ScanDone();
    void ItemFound(InspectionItem* item);
    void Revealed();
    void Judged(bool arrest);
    void Seat(eng::Ref<InteractableStudent> student, bool arrest);
    void NextStudent();
    void EndInspection();
    void GiveUp(const std::string& missing);
    /// A panel closed under the duty (backed out of) leaves no way to judge the queue.
    void OnPanelClosed();
    std::vector<eng::Ref<InteractableStudent>> Pupils() const;
    InspectionItem* FindItemOn(InteractableStudent& student, ItemType type) const;

    ActivityFrame _frame{*this, "InteractableHallMonitor"};
    std::shared_ptr<Task> _thisTask;
    bool _armed = false;
    bool _awaitingJudgement = false;
};

}  // namespace game
