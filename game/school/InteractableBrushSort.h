#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/interaction/BaseInteractable.h"
#include "game/school/ActivityFrame.h"
#include "game/school/ClassHooks.h"

namespace eng {
class Camera;
class Collider;
class ParticleSystem;
class PhysicsRaycaster;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class SortingBrush;
class Task;
class UI_BrushSorting;

/// The paint-brush table: the camera flies to the table and every brush is dragged onto its own place;
/// the duty is done when all of them lie there.
class InteractableBrushSort : public BaseInteractable {
public:
    /// A brush settled after a drag.
    static inline ClassNotification<> CheckSorting{"InteractableBrushSort.CheckSorting"};
    /// A brush started being dragged.
    static inline ClassNotification<> OnBrushDrag{"InteractableBrushSort.OnBrushDrag"};
    /// A brush's placing turn ended at this spot.
    static inline ClassNotification<eng::Transform*> PlayStars{"InteractableBrushSort.PlayStars"};

    static constexpr float kPanelAfter = 1.f;
    static constexpr float kHandBackAfter = 3.f;
    static constexpr float kHideAfter = 30.f;
    static constexpr float kFlyOutSeconds = 0.5f;
    static constexpr float kFovOutSeconds = 1.f;

    eng::Ref<eng::SceneObject> game;
    eng::Ref<eng::SceneObject> zone;
    eng::Ref<eng::Collider> trigger;
    eng::Ref<eng::Camera> tableCam;
    eng::Ref<eng::PhysicsRaycaster> raycaster;
    std::vector<eng::Ref<SortingBrush>> brushes;
    eng::Ref<eng::ParticleSystem> confettie;
    eng::Ref<eng::ParticleSystem> completionParticles;
    eng::Ref<eng::ParticleSystem> starsParticle;

    eng::Ref<UI_BrushSorting> uiPanel;
    std::vector<eng::Vector3> brushPositions;
    std::vector<eng::Vector3> brushRotations;

    bool running() const { return _frame.running(); }

    void IdleInteraction(IPickable* pickable) override;
    void EnableInteraction();
    void StartSorting();
    /// Tests every brush (placing each that lies within reach of its place) and feeds the panel.
    void IsSorted();
    void FinishOrganization();
    void PlayStarParticles(eng::Transform* pos);

    static void Reflect(eng::FieldTable<InteractableBrushSort>& f);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(eng::Collider& other) override;

private:
    void OnTaskActive(std::shared_ptr<Task> task);
    void Hooks(bool attach);
    void Arm(bool on);
    void OpenPanel();
    void HandBack();

    ActivityFrame _frame{*this, "InteractableBrushSort"};
    bool _armed = false;
    // Counts armings, so a clean-up scheduled by a finished run skips a table armed again since.
    int _armings = 0;
    bool _finished = false;
};

}  // namespace game
