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

class SortingPaper;
class Task;
class UI_PaperSorting;

/// The shelf's paper stack: through the shelf camera the sheets are dragged onto one spot in their
/// order; the sorter accepts each only in turn and close enough to the spot.
class InteractablePaperSort : public BaseInteractable {
public:
    /// A sheet started being dragged.
    static inline ClassNotification<> OnPaperDrag{"InteractablePaperSort.OnPaperDrag"};
    /// May this sheet, landed at its own height, be placed?
    static inline ClassQuery<bool(SortingPaper*)> CanPlacePaper{"InteractablePaperSort.CanPlacePaper"};
    /// Is every sheet placed (and the panel told)?
    static inline ClassQuery<bool()> CheckSorting{"InteractablePaperSort.CheckSorting"};
    /// Declared for the sheets; nothing raises it.
    static inline ClassNotification<> OnPaperDrop{"InteractablePaperSort.OnPaperDrop"};

    static constexpr float kPlaceTolerance = 0.03f;
    static constexpr float kAlignSeconds = 0.25f;
    static constexpr float kHandBackAfter = 3.f;
    static constexpr float kHideAfter = 30.f;

    eng::Ref<eng::SceneObject> zone;
    eng::Ref<eng::Collider> trigger;
    eng::Ref<eng::Camera> shelfCamera;
    eng::Ref<eng::PhysicsRaycaster> raycaster;
    std::vector<eng::Ref<SortingPaper>> papers;
    eng::Ref<eng::ParticleSystem> glow;
    eng::Ref<eng::Transform> targetPos;
    eng::Ref<eng::SceneObject> sortArea;

    eng::Ref<UI_PaperSorting> uiPanel;
    int sortedCount = 0;
    std::vector<eng::Vector3> paperPositions;
    std::vector<eng::Vector3> paperRotations;

    bool running() const { return _frame.running(); }

    void IdleInteraction(IPickable* pickable) override;
    void EnableInteraction();
    void StartSorting();
    bool CanPlace(SortingPaper* sheet);
    bool IsSorted();
    void FinishOrganization();

    static void Reflect(eng::FieldTable<InteractablePaperSort>& f);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(eng::Collider& other) override;

private:
    void OnTaskActivated(std::shared_ptr<Task> task);
    void Hooks(bool attach);
    void Arm(bool on);
    void OpenPanel();
    void HandBack();

    ActivityFrame _frame{*this, "InteractablePaperSort"};
    bool _armed = false;
    // Counts armings, so a clean-up scheduled by a finished run skips a table armed again since.
    int _armings = 0;
    bool _finished = false;
};

}  // namespace game
