#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "game/household/HouseholdInteractable.h"
#include "game/school/ActivityHaptics.h"

namespace eng {
class Animator;
class Camera;
class Collider;
class Material;
class MeshCollider;
class ParticleSystem;
class Renderer;
class SceneObject;
class Transform;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class CustomizationItemSO;
class UI_PetWashing;

/// The pet bath: its task marks the spot and calls the player's pet; walking onto the spot flies the
/// view to the washing camera and hands over a hose that follows the finger. Water on the pet washes
/// its dirt off; when it is clean the pet spins and hops, and 5 s later the step is reported.
class InteractablePetWashing : public HouseholdInteractable {
public:
    static constexpr float kWashStep = 0.01f;
    static constexpr float kCameraSeconds = 1.f;
    static constexpr float kScreenRay = 10.f;
    static constexpr float kNozzleRay = 5.f;
    static constexpr float kPetAnimSeconds = 5.f;
    static constexpr float kReportSeconds = 5.f;
    static constexpr float kReleaseSeconds = 10.f;

    eng::Ref<eng::SceneObject> zone;
    eng::Ref<eng::Collider> trigger;
    eng::Ref<eng::Camera> washingCam;
    eng::Ref<eng::ParticleSystem> confettie;
    eng::Ref<eng::SceneObject> washerObj;
    eng::Ref<eng::Transform> gunNozzle;
    eng::Ref<eng::ParticleSystem> washParticles;
    eng::Ref<eng::Transform> petPosition;
    eng::Ref<eng::SceneObject> _pet;
    eng::Ref<eng::SceneObject> colliders;
    std::vector<std::shared_ptr<CustomizationItemSO>> petsData;
    std::vector<std::shared_ptr<eng::Material>> dirtyMaterials;
    /// The dirt decal at the spot; its alpha shows the dirt left.
    eng::Ref<eng::Renderer> dirtSplash;
    int selectedPetIndex = 0;
    eng::Ref<eng::Animator> _petAnim;
    eng::Ref<eng::Renderer> _petMesh;
    std::shared_ptr<eng::Material> _dirtyPetMat;
    std::shared_ptr<eng::Material> _defaultPetMat;
    eng::Ref<UI_PetWashing> uiPanel;
    float washProgress = 0.f;
    float dirtIntensity = 4.f;
    std::vector<std::string> animationList{"Idle", "Eat"};
    float animUpdated = 0.f;
    int animIndex = 0;
    eng::Vector3 hitPoint{0.f};

    InteractablePetWashing() { hooksTasks = true; }

    /// The pet to call: the selected one, else the first the player owns, else the first of the list
    /// (the pet every player starts with). -1 for an empty list.
    static int PickPet(const std::vector<std::shared_ptr<CustomizationItemSO>>& pets);

    void IdleInteraction(IPickable* pickable) override;
    void OnTriggerEnter(eng::Collider& other) override;
    void EnableInteraction();
    void CallPet();
    void StartWashing();
    void SetPetDirty();
    void SetupCamera(std::function<void()> onComplete);
    void ResetCamera(std::function<void()> onComplete);
    /// One frame of water on the pet.
    void UpdateWash();
    void FinishWashing();
    void StartHaptic();
    void StopHaptics();
    bool washing() const { return _washing; }
    bool hapticsRunning() const { return _haptics.running(); }

    static void Reflect(eng::FieldTable<InteractablePetWashing>& f);

protected:
    bool ConcernsTask(const Task& task) override;
    void Arm(const Task& task) override;
    void Start() override;

private:
    eng::Routine InputRoutine();
    void Spray(eng::Vector2 screen);
    void SetPointerColor(eng::Color c);
    void ShowSpray(bool on);
    void Celebrate();
    void Report();
    void RestorePet();
    void SetDirtAlpha(float a);

    ActivityHaptics _haptics;
    eng::RoutineHandle _inputRoutine;
    eng::Ref<eng::Camera> _mainCamera;
    eng::Ref<eng::MeshCollider> _addedCollider;
    eng::Vector3 _camPosition{0.f};
    eng::Vector3 _camEuler{0.f};
    float _camFov = 60.f;
    bool _washing = false;
    bool _finished = false;
};

}  // namespace game
