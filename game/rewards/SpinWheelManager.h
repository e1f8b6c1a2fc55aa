#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/time/Routine.h"
#include "engine/time/tween/TweenHandle.h"
#include "game/rewards/SpinWheelRewardData.h"

namespace eng {
class AudioClip;
class AudioSource;
class Camera;
class ParticleSystem;
class PhysicsRaycaster;
class SceneObject;
class Transform;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class InteractableSpinWheel;
class SpinWheelRewardManager;

/// The wheel's disc: a tap spins it, the segment under the pointer wins, and segments whose items are
/// all owned show and pay cash.
class SpinWheelManager : public eng::Behaviour {
public:
    static constexpr int kSegments = 8;
    static constexpr float kSegmentDegrees = 45.f;
    /// Game seconds from the stop to the view's close.
    static constexpr float kCloseDelay = 4.f;

    eng::Ref<eng::Transform> wheelDisc;
    eng::Ref<eng::Transform> nob;
    eng::Ref<eng::Camera> wheelCamera;
    eng::Ref<eng::PhysicsRaycaster> wheelRay;
    eng::Ref<eng::Camera> mainCamera;
    float minSpinDuration = 3.f;
    float maxSpinDuration = 5.f;
    /// In segment order: index i is centred at the disc angle (360 - 45 i) mod 360.
    std::vector<SpinWheelRewardData> rewards;
    std::vector<eng::Ref<eng::SceneObject>> rewardMeshes;
    eng::TemplateRef cashMeshPrefab;
    std::vector<eng::Ref<eng::SceneObject>> originalMeshes;
    std::vector<bool> isConvertedToCash;
    eng::Ref<eng::SceneObject> handTutorialUI;
    eng::Ref<eng::ParticleSystem> cashConfettiParticle;
    eng::Ref<eng::ParticleSystem> rainbowConfettiParticle;
    std::shared_ptr<eng::AudioClip> spinStartSound;
    std::shared_ptr<eng::AudioClip> cashWinSound;
    std::shared_ptr<eng::AudioClip> genericWinSound;
    bool isSpinning = false;
    bool isWheelActive = false;
    bool canSpin = true;
    bool showTutorial = true;

    /// The segment under the pointer for a disc turned `zDegrees` about its local z.
    static int DetermineWinningSegment(float zDegrees);
    int DetermineWinningSegment() const;

    void ActivateWheel();
    void UpdateVisualRewards();
    void OnItemUnlocked() { UpdateVisualRewards(); }
    void ShowReward(int index);
    void CloseReward();

    static void Reflect(eng::FieldTable<SpinWheelManager>& f);

protected:
    void Start() override;
    void Update() override;

private:
    eng::Routine Spin();
    void StartNobShake();
    void StopNobShake();
    void StopConfetti();
    void PlayClip(const std::shared_ptr<eng::AudioClip>& clip);
    void Convert(size_t i);
    void Restore(size_t i);

    eng::TweenHandle nobShakeTween;
    eng::Ref<eng::AudioSource> audioSource;
    eng::Ref<InteractableSpinWheel> interactableSpinWheel;
    eng::Ref<SpinWheelRewardManager> rewardManager;
};

}  // namespace game
