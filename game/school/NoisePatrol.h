#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/interaction/BaseInteractable.h"
#include "game/interaction/ItemType.h"
#include "game/progression/TaskMiniGameType.h"
#include "game/school/ActivityFrame.h"

namespace eng {
class AudioSource;
class Camera;
class Collider;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class AIManager;
class InteractableStudent;
class Task;
class UI_NoisePatrol;

/// What the noisy pupil of one catch holds and how its upper body moves.
struct NoisePatrolData {
    ItemType item = ItemType::None;
    std::string animKey;

    static void Reflect(eng::FieldTable<NoisePatrolData>& f);
};

/// Noise patrol: from a fixed spot in the classroom the player looks around for the one pupil making
/// noise; holding it in view zooms in and offers the capture button, and three captures end the duty.
class NoisePatrol : public BaseInteractable {
public:
    /// A draw in [min, max); picks the next noisy pupil.
    using RandomSource = std::function<int(int minInclusive, int maxExclusive)>;

    /// Raised by the panel's capture button.
    static inline eng::Event<> OnCapture{"NoisePatrol.OnCapture"};

    static constexpr int kCatchesToEnd = 3;
    static constexpr float kAimDistance = 10.f;
    static constexpr float kMaxFov = 40.f;
    static constexpr float kWatchFov = 20.f;
    static constexpr float kQuietVolume = 0.2f;
    static constexpr float kLoudVolume = 1.f;
    static constexpr float kCaughtAfter = 0.4f;
    static constexpr float kNextAfterCatch = 3.f;
    static constexpr float kNoiseAfterNext = 2.f;

    TaskMiniGameType testType = TaskMiniGameType::NoisePatrol;
    /// The register the task's pupils are looked up in; unset, the school's own answers.
    eng::Ref<AIManager> pupils;
    eng::Ref<eng::Collider> trigger;
    eng::Ref<eng::SceneObject> zone;
    eng::Ref<eng::Transform> interactionPos;
    /// The noise loop.
    eng::Ref<eng::AudioSource> music;
    /// One entry per catch, in order.
    std::vector<NoisePatrolData> noiseData;
    int raycastLayer = 0;
    /// The world height a caught pupil stands at in its pose.
    float caughtHeight = -0.328f;

    /// The task's pupils in task order; true for the one making noise. Caught ones leave it.
    std::vector<std::pair<eng::Ref<InteractableStudent>, bool>> allStudents;
    eng::Ref<eng::Camera> testCamera;
    eng::Ref<UI_NoisePatrol> _uiPanel;
    float _camMaxFov = kMaxFov;
    float _orgCamFov = 60.f;
    bool _isInspecting = false;
    bool _isInteractionActive = false;
    int _caughtStudents = 0;
    float targetFov = kMaxFov;
    float targetVolume = kQuietVolume;
    eng::Ref<InteractableStudent> studentUnderWatch;
    RandomSource random;

    bool armed() const { return _armed; }
    bool running() const { return _frame.running(); }
    /// Three, or fewer when the task brings fewer pupils or catches.
    int catchesNeeded() const { return _catchesNeeded; }
    bool IsNoisy(const InteractableStudent* s) const;

    void IdleInteraction(IPickable* pickable) override;

    static void Reflect(eng::FieldTable<NoisePatrol>& f);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnTriggerEnter(eng::Collider& other) override;

private:
    void OnTaskActivated(std::shared_ptr<Task> task);
    void Arm(bool on);
    void StartPatrol();
    void PlacePlayer();
    void MakeNoise();
    void Watch();
    void DropWatch();
    void Capture();
    void Caught(eng::Ref<InteractableStudent> student);
    void AfterCatch(eng::Ref<InteractableStudent> student);
    void End();
    void Release();

    ActivityFrame _frame{*this, "NoisePatrol"};
    std::shared_ptr<Task> _thisTask;
    eng::Vector3 _plyrPosOrg{0.f};
    eng::Vector3 _plyrRotOrg{0.f};
    bool _armed = false;
    bool _capturing = false;
    int _catchesNeeded = kCatchesToEnd;
};

}  // namespace game
