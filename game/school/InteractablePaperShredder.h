#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/interaction/BaseInteractable.h"
#include "game/school/ActivityFrame.h"
#include "game/school/ActivityHaptics.h"

namespace eng {
class Camera;
class Collider;
class ParticleSystem;
class PhysicsRaycaster;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class Task;
class UI_PaperShredding;

/// The paper shredder: the camera flies to it, the papers of a stack are fed one by one into the slot,
/// and holding a finger down shreds the paper in it. Done when the last paper is gone.
class InteractablePaperShredder : public BaseInteractable {
public:
    /// A paper's share shredded per second of holding (a paper takes 1 / this seconds).
    static constexpr float kShredPerSecond = 0.6f;
    static constexpr float kFeedSeconds = 0.5f;
    static constexpr float kPanelAfter = 1.f;
    static constexpr float kHandBackAfter = 3.f;
    static constexpr float kRestackAfter = 30.f;
    static constexpr float kSinkTo = 0.67f;
    static constexpr float kShake = 0.02f;
    static constexpr float kHapticDelay = 0.1f;
    static constexpr float kFlyOutSeconds = 0.5f;

    eng::Ref<eng::Transform> shredder;
    eng::Ref<eng::SceneObject> zone;
    eng::Ref<eng::Collider> trigger;
    eng::Ref<eng::SceneObject> dragArea;
    eng::Ref<eng::Camera> shredCam;
    eng::Ref<eng::PhysicsRaycaster> raycaster;
    std::vector<eng::Ref<eng::SceneObject>> papers;
    eng::Ref<eng::Transform> targetPos;
    eng::Ref<eng::SceneObject> shredSound;
    eng::Ref<eng::ParticleSystem> confettie;
    eng::Ref<eng::ParticleSystem> paperShred;
    int currPaper = 0;
    eng::Ref<UI_PaperShredding> uiPanel;
    std::vector<eng::Vector3> paperPostions;
    std::vector<eng::Vector3> paperRotations;
    eng::Vector3 shredderPos{0.f};
    bool canShred = false;
    float paperHealth = 1.f;

    bool running() const { return _frame.running(); }
    bool inputRunning() const { return _inputRunning; }

    void IdleInteraction(IPickable* pickable) override;
    void EnableInteraction();
    void StartShredding();
    void NextPaper();
    /// One held frame of `dt` seconds.
    void ShredPaper(float dt);
    void FinishShredding();
    /// One frame of the input routine: shreds while `held`, otherwise shows the hint and quietens.
    void InputStep(bool held, float dt);
    void StartHaptic();
    void StopHaptics();

    static void Reflect(eng::FieldTable<InteractablePaperShredder>& f);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnTriggerEnter(eng::Collider& other) override;

private:
    void OnTaskActive(std::shared_ptr<Task> task);
    void OpenPanel();
    void HandBack();
    void Restack(bool restoreShape);
    void ShowGuideline(bool on);

    ActivityFrame _frame{*this, "InteractablePaperShredder"};
    ActivityHaptics _haptics;
    bool _armed = false;
    bool _inputRunning = false;
};

}  // namespace game
