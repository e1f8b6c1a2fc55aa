#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/time/Routine.h"
#include "game/interaction/ItemType.h"

namespace eng {
class BoxCollider;
class WaypointIndicator;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class InteractableEmergencyFire;
class Task;

/// The fire emergency: when an accepted emergency of mini-game type FireExtinguisher starts, the
/// screen fades, the player is moved before the fires, the extinguisher is placed nearby, and the
/// emergency succeeds once every fire has been sprayed out.
class EmergencyFireManager : public eng::Behaviour {
public:
    /// Real seconds into the start when the player is moved (the screen is black) and when play resumes.
    static constexpr float MoveSeconds = 1.f;
    static constexpr float ReadySeconds = 1.5f;
    static constexpr float FadeSeconds = 2.f;

    std::vector<eng::Ref<InteractableEmergencyFire>> emergencyFires;
    /// Fires put out in the running emergency; 0 when idle.
    int firesExtinguished = 0;
    /// Solid only while the fires burn.
    eng::Ref<eng::BoxCollider> blockCollider;
    eng::Ref<eng::SceneObject> extinguisher;
    eng::Ref<eng::WaypointIndicator> fireExtinguisherWP;
    eng::Ref<eng::Transform> extinguisherPos;
    eng::Ref<eng::Transform> playerPos;

    void OnEmergencyTaskStarted(std::shared_ptr<Task> task);
    void DeActivateTask(std::shared_ptr<Task> task);
    void OnFireExtinguished();
    void OnItemPickUp(ItemType item);
    /// True from the start until the completion or the give-up.
    bool isRunning() const { return _running; }

    static void Reflect(eng::FieldTable<EmergencyFireManager>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static bool IsFireTask(const std::shared_ptr<Task>& task);
    eng::Routine StartSequence();
    void ShowMarkersAndFires();
    void HideExtinguisherMarker();
    void CompleteEmergencyTask();
    void DeactivationData();
    void SetPlayerControl(bool on);
    bool _running = false;
    bool _starting = false;
};

}  // namespace game
