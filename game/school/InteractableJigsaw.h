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

class JigsawBlock;
class Task;
class UI_JigsawPuzzle;

/// The jigsaw board: the camera flies to the board and the blocks are dragged into their places; the
/// puzzle is done when every block lies at its place. Its only use report is the one at its end.
class InteractableJigsaw : public BaseInteractable {
public:
    /// A block started being dragged, locked or not.
    static inline ClassNotification<> OnBlockDrag{"InteractableJigsaw.OnBlockDrag"};
    /// A block landed on the board.
    static inline ClassNotification<> CheckCompletion{"InteractableJigsaw.CheckCompletion"};
    /// A block's placing turn ended at this spot.
    static inline ClassNotification<eng::Transform*> PlayStars{"InteractableJigsaw.PlayStars"};

    static constexpr float kPanelAfter = 1.f;
    static constexpr float kHintSeconds = 1.5f;
    static constexpr float kFinishAfter = 1.5f;
    static constexpr float kHandBackAfter = 3.f;
    static constexpr float kResetAfter = 30.f;
    static constexpr float kFlyOutSeconds = 0.5f;
    static constexpr float kFovOutSeconds = 1.f;

    eng::Ref<eng::SceneObject> zone;
    eng::Ref<eng::Collider> trigger;
    eng::Ref<eng::Camera> canvasCam;
    eng::Ref<eng::PhysicsRaycaster> raycaster;
    eng::Ref<eng::SceneObject> game;
    /// The first one is shown in the hint.
    std::vector<eng::Ref<JigsawBlock>> blocks;
    eng::Ref<eng::ParticleSystem> confettie;
    eng::Ref<eng::ParticleSystem> glow;
    eng::Ref<eng::ParticleSystem> starParticles;

    eng::Ref<UI_JigsawPuzzle> uiPanel;
    std::vector<eng::Vector3> blockPositions;

    bool running() const { return _frame.running(); }
    /// The finish is on its way; every block is locked.
    bool finishing() const { return _finishing; }

    void IdleInteraction(IPickable* pickable) override;
    void EnableInteraction();
    void StartSorting();
    /// Counts the blocks at their places, feeds the panel, and schedules the finish once all are.
    void IsSorted();
    void FinishOrganization();
    void PlayStarParticle(eng::Transform* pos);

    static void Reflect(eng::FieldTable<InteractableJigsaw>& f);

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
    void ShowHint();
    void HandBack();
    void PutBlocksBack();

    ActivityFrame _frame{*this, "InteractableJigsaw"};
    bool _armed = false;
    // Counts armings, so a clean-up scheduled by a finished run skips a table armed again since.
    int _armings = 0;
    bool _finishing = false;
};

}  // namespace game
