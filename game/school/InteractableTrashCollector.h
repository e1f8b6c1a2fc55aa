#pragma once

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/time/tween/Tween.h"
#include "game/framework/MinorTransform.h"
#include "game/interaction/BaseInteractable.h"
#include "game/school/ActivityFrame.h"

namespace eng {
class Camera;
class Collider;
class ParticleSystem;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class Task;
class UI_TrashCollector;

/// The grabber-stick duty: from a fixed spot the player aims the view at each piece of trash to grab it
/// and at the can to throw it in. An ordinary task starts it from its zone; an emergency starts it at once.
class InteractableTrashCollector : public BaseInteractable {
public:
    /// Raised by the panel: the aim grabbed this piece.
    static inline eng::Event<eng::SceneObject*> PickItem{"InteractableTrashCollector.PickItem"};
    /// Raised by the panel: the aim reached the can with this piece held.
    static inline eng::Event<eng::SceneObject*> ThrowItem{"InteractableTrashCollector.ThrowItem"};

    static constexpr float kFinishAfterLastThrow = 4.f;
    static constexpr float kHideAfterFinish = 15.f;

    eng::Ref<eng::Collider> trigger;
    eng::Ref<eng::SceneObject> zone;
    eng::Ref<eng::Transform> interactionPos;
    eng::Ref<eng::Transform> _trashStick;
    /// The stick's two claws.
    std::vector<eng::Ref<eng::Transform>> _claws;
    /// Stick poses: [0] rest, [1] reaching.
    std::vector<eng::Ref<eng::Transform>> _stickPos;
    eng::Ref<eng::Transform> _itemHoldPos;
    eng::Ref<eng::ParticleSystem> trashPickParticles;
    eng::Ref<eng::ParticleSystem> collectionParticle;
    eng::Ref<eng::ParticleSystem> stars;
    /// The can (named "TrashCan"); its rest scale is 0.5.
    eng::Ref<eng::Transform> trashCan;
    /// The pieces (each named "Trash").
    std::vector<eng::Ref<eng::Transform>> allTrash;
    eng::Ref<eng::Camera> trashCamera;
    eng::Ref<eng::SceneObject> trashArrow;
    eng::Ref<eng::SceneObject> trashCanArrow;

    /// Each piece's authored place, recorded at start.
    std::vector<MinorTransform> trashTrans;
    eng::Ref<UI_TrashCollector> _uiPanel;
    bool _isCleaning = false;
    /// Pieces that are in the can.
    int _collectedTrash = 0;

    bool armed() const { return _armed; }
    /// The run was started by the emergency offer and reports to it.
    bool emergencyRun() const { return _emergencyRun; }
    bool InCan(const eng::SceneObject* piece) const;

    void IdleInteraction(IPickable* pickable) override;
    /// Every piece back at its recorded place, shown, and grabbable again; a pending hide is dropped.
    void ResetTrash();

    static void Reflect(eng::FieldTable<InteractableTrashCollector>& f);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(eng::Collider& other) override;

private:
    void OnTaskActivated(std::shared_ptr<Task> task);
    void OnEmergencyStart(std::shared_ptr<Task> task);
    void OnEmergencyDropped(std::shared_ptr<Task> task);
    bool IsOwnTask(const std::shared_ptr<Task>& task) const;
    void Arm(bool on);
    void StartCleaning();
    void OpenPanel();
    void PickTrash(eng::SceneObject* piece);
    void ThrowTrash(eng::SceneObject* piece);
    void Landed();
    void UpdateProgress(float val);
    void FinishCleaning();
    void OpenClaws(float seconds);
    void Abandon(const char* missing);

    ActivityFrame _frame{*this, "InteractableTrashCollector"};
    std::shared_ptr<Task> _thisTask;
    std::vector<eng::Ref<eng::SceneObject>> _inCan;
    eng::TweenHandle _resetTween;
    bool _armed = false;
    bool _emergencyRun = false;
};

}  // namespace game
