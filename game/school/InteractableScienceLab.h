#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/interaction/BaseInteractable.h"
#include "game/progression/TaskMiniGameType.h"
#include "game/school/ActivityFrame.h"
#include "game/school/ActivityHaptics.h"

namespace eng {
class AudioClip;
class AudioSource;
class Camera;
class Collider;
class Material;
class MeshRenderer;
class Outline;
class ParticleSystem;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class InteractableStudent;
class Task;
class UI_ScienceLab;

/// The two-flask experiment: the blue flask pours the mixing flask half full, the orange one fills it,
/// the mixture reacts, fireworks go off and the task's pupils cheer.
class InteractableScienceLab : public BaseInteractable {
public:
    enum class Buzz : int { None = 0, Light = 1, Heavy = 2 };

    static constexpr int kNoFlask = 10;
    static constexpr float kCheerAt = 3.f;
    static constexpr float kLevelUpAt = 9.f;
    static constexpr float kCloseAt = 10.f;
    static constexpr float kRestPitch = 30.f;
    static constexpr float kRestYaw = -90.f;

    /// The cheer of each pupil by its place in the task; places past the list take them round again.
    static const std::vector<std::string>& CheerStates();
    static const std::string& CheerFor(size_t place);

    TaskMiniGameType gameType = TaskMiniGameType::None;
    eng::Ref<eng::SceneObject> blueFlask;
    eng::Ref<eng::SceneObject> orangeFlask;
    eng::Ref<eng::Transform> blueSolution;
    eng::Ref<eng::Transform> orangeSolution;
    eng::Ref<eng::Transform> blueFlaskPos;
    eng::Ref<eng::Transform> orangeFlaskPos;
    eng::Ref<eng::ParticleSystem> blueVfx;
    eng::Ref<eng::ParticleSystem> orangeVfx;
    eng::Ref<eng::Outline> blueOutline;
    eng::Ref<eng::Outline> orangeOutline;
    eng::Color blueFillColor{0.2f, 0.45f, 1.f, 1.f};
    eng::Color purpleFillColor{0.6f, 0.2f, 0.8f, 1.f};
    eng::Ref<eng::SceneObject> flaskFill;
    /// Receives the run-time copy of its own material, which the pours tint.
    eng::Ref<eng::MeshRenderer> fillMesh;
    eng::Ref<eng::ParticleSystem> flaskFillVfx;
    eng::Ref<eng::ParticleSystem> fillCompleteVfx;
    eng::Ref<eng::ParticleSystem> fireworkVfx;
    eng::Ref<eng::Collider> trigger;
    eng::Ref<eng::SceneObject> zone;
    eng::Ref<eng::Camera> labCamera;
    eng::Ref<eng::AudioSource> fillSound;
    std::shared_ptr<eng::AudioClip> reactionSound;
    std::shared_ptr<eng::AudioClip> fireworkSound;

    eng::Vector3 _blueFlaskOrgPos{0.f};
    eng::Vector3 _orangeFlaskOrgPos{0.f};
    std::shared_ptr<eng::Material> _runtimeFillMaterial;
    float blueFillAmount = 1.f;
    float orangeFillAmount = 1.f;
    bool isFilling = false;
    int pickedFlaskIndex = kNoFlask;
    std::vector<eng::Ref<InteractableStudent>> students;
    eng::Ref<UI_ScienceLab> uiPanel;

    bool armed() const { return _armed; }
    bool running() const { return _frame.running(); }
    Buzz buzz() const { return _buzz; }

    void IdleInteraction(IPickable* pickable) override;

    // Called by the panel.
    void PickFlask(int index);
    /// One pouring step at mixing level `val` (0 .. 0.5 blue, above orange), `dt` the step's time.
    void UpdateFill(float val, float dt);
    void StopFill();
    void PlaceHeldFlask();
    void PlayHaptics(Buzz type);
    void StopHaptics();

    static void Reflect(eng::FieldTable<InteractableScienceLab>& f);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(eng::Collider& other) override;

private:
    void OnTaskActivated(std::shared_ptr<Task> task);
    void Arm(bool on);
    void StartLab();
    void OpenPanel();
    void StartReaction();
    void Cheer();
    void Close();
    void HandOverCamera();
    eng::Transform* Flask(int index) const;
    void Tint(eng::Color c);
    eng::Color Tint() const;
    std::string reactionSoundName() const;
    void SetReactionSoundName(const std::string& name);
    std::string fireworkSoundName() const;
    void SetFireworkSoundName(const std::string& name);

    ActivityFrame _frame{*this, "InteractableScienceLab"};
    ActivityHaptics _haptics;
    Buzz _buzz = Buzz::None;
    std::shared_ptr<Task> _thisTask;
    bool _armed = false;
};

}  // namespace game
