#pragma once

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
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

class CheatingNote;
class Task;
class UI_CheatingNotes;

/// A note's authored pose: world position and Euler angles, local scale and parent.
struct TransformCopy {
    eng::Vector3 position{0.f};
    eng::Vector3 rotation{0.f};
    eng::Vector3 scale{1.f};
    eng::Ref<eng::Transform> parent;

    TransformCopy() = default;
    TransformCopy(eng::Vector3 position, eng::Vector3 rotation, eng::Vector3 scale, eng::Transform* parent)
        : position(position), rotation(rotation), scale(scale), parent(parent) {}
};

/// The room search for cheating notes: a fixed inspection camera visits one place per note; a tap on a
/// note flies it into view and into the bin, and the last one gives the player back.
class InteractableRoomInspection : public BaseInteractable {
public:
    /// Raised by the panel when a tap hits a note that was not found yet.
    static inline eng::Event<CheatingNote*> OnNoteClicked{"InteractableRoomInspection.OnNoteClicked"};

    static constexpr float kNoteSequence = 3.f;
    static constexpr float kEndAfterLast = 3.f;

    eng::Ref<eng::Camera> testCamera;
    eng::Ref<eng::Collider> trigger;
    eng::Ref<eng::SceneObject> zone;
    eng::Ref<eng::SceneObject> trashBin;
    eng::Ref<eng::Transform> trashLid;
    /// The notes, in the order the camera visits them.
    std::vector<eng::Ref<eng::Transform>> cheatingNotes;
    /// One camera pose per note, same order.
    std::vector<eng::Ref<eng::Transform>> cameraPositions;
    eng::Ref<eng::Transform> viewPos;
    eng::Ref<eng::Transform> trashPos;
    eng::Ref<eng::ParticleSystem> collectVfx;

    std::vector<TransformCopy> notesPositions;
    eng::Ref<UI_CheatingNotes> uiPanel;
    bool isTestActive = false;
    /// Notes found so far; the camera goes on to this note's place.
    int testIndex = 0;
    bool _tutorialActive = false;

    bool armed() const { return _armed; }

    void IdleInteraction(IPickable* pickable) override;

    static void Reflect(eng::FieldTable<InteractableRoomInspection>& f);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(eng::Collider& other) override;

private:
    void OnTaskActivated(std::shared_ptr<Task> task);
    void Arm(bool on);
    void StartInspection();
    void OpenPanel();
    void NoteFound(CheatingNote* note);
    void SequenceEnded();
    void End();
    void RestoreNotes();
    void Abandon(const char* missing);

    ActivityFrame _frame{*this, "InteractableRoomInspection"};
    bool _armed = false;
    bool _listening = false;
};

}  // namespace game
