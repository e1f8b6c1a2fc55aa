#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/time/tween/TweenHandle.h"
#include "game/framework/GameEnum.h"
#include "game/interaction/BaseInteractable.h"
#include "game/progression/TaskMiniGameType.h"
#include "game/school/ActivityHaptics.h"
#include "game/school/PencilSharpDuty.h"

namespace eng {
class AudioSource;
class Camera;
class Collider;
class Image;
class ParticleSystem;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class Task;

// clang-format off
#define GAME_SHARPENER_STATE_VALUES(X) X(Idle, 0) X(Selecting, 1) X(Sharping, 2) X(Done, 3)
// clang-format on
/// Where the hold sharpener's current pencil is.
GAME_ENUM(CState, GAME_SHARPENER_STATE_VALUES)

/// The hold sharpener: each pencil is brought to a ready pose; while a finger is held it sits in the
/// sharpener and its blunt tip wears away. Let go once the tip is gone and it is sharpened; hold on too
/// long, or wear the body down, and it is destroyed. Started like the drag sharpener.
class InteractablePencilSharpOld : public BaseInteractable {
public:
    struct PencilData {
        eng::Ref<eng::Transform> pencil;
        eng::Ref<eng::Transform> tipCylinder;
        float tipScaleSpeed = 0.f;
        eng::Vector3 originalPosition{0.f};
        eng::Quaternion originalRotation{1.f, 0.f, 0.f, 0.f};
        eng::Vector3 originalScale{1.f};
        eng::Vector3 tipOriginalScale{1.f};
        bool isSharpened = false;

        static void Reflect(eng::FieldTable<PencilData>& f);
    };

    static constexpr float kSelectAfter = 1.f;
    static constexpr float kSelectSeconds = 0.5f;
    static constexpr float kPressSeconds = 0.25f;
    static constexpr float kHapticStep = 0.05f;
    static constexpr float kAlmostShare = 0.7f;
    static constexpr float kBackAfter = 1.f;
    static constexpr float kBackSeconds = 0.5f;
    static constexpr float kShrinkSeconds = 0.3f;

    TaskMiniGameType testType = TaskMiniGameType::PencilSharp;
    eng::Ref<eng::Camera> testCamera;
    eng::Ref<eng::Collider> trigger;
    eng::Ref<eng::SceneObject> zone;
    eng::Ref<eng::Transform> sharpener;
    std::vector<PencilData> pencilData;
    eng::Ref<eng::Transform> sharpTransform;
    eng::Ref<eng::Transform> selectTransform;
    eng::Ref<eng::ParticleSystem> sharpParticle;
    float sharpSpeed = 0.3f;
    float minScale = 1.f;
    float shakeStrength = 0.05f;
    float shakeDuration = 0.3f;
    eng::Ref<eng::AudioSource> _sound;
    eng::Ref<eng::SceneObject> percentUI;
    eng::Ref<eng::Image> fillAmount;
    eng::Color fillNormalColor{0.f, 1.f, 0.f, 1.f};
    eng::Color fillOverSharpColor{1.f, 0.f, 0.f, 1.f};
    float overSharpDestroyThreshold = 1.f;
    /// Starts on the pencil emergency; off where the drag sharpener answers it in the same scene.
    bool answersEmergency = true;

    int pencilSelected = 0;
    bool _canSharpPencil = false;
    bool _isSharping = false;
    bool _isOverSharping = false;
    float _overSharpProgress = 0.f;

    CState cState() const { return _currentState; }
    const PencilSharpDuty& duty() const { return _duty; }

    void IdleInteraction(IPickable* pickable) override;
    void PrepareTest(bool fromEmergency);
    void ShowTest();
    void SelectPencil();
    /// The press and release of this frame.
    void SharpPencil(bool pressed, bool released);
    void MoveToSharpPosition(bool pressed);
    void Sharp();
    /// One frame of wear over `dt` seconds.
    void HandleSharping(float dt);
    void StopSharp();
    void OnPencilSharpened();
    void DestroyPencilSequence();
    void StartShake();
    void StopShake();
    void EndTest();
    void ResetAll();
    bool IsPencilSharpened(int index) const;
    int GetSharpenedCount() const;
    bool AreAllPencilsSharpened() const;

    static void Reflect(eng::FieldTable<InteractablePencilSharpOld>& f);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnTriggerEnter(eng::Collider& other) override;

private:
    PencilSharpDuty::Sharpener AsSharpener();
    PencilData* Current();
    /// The next pencil, or the end after the last, `particleAfter` and `endAfter` seconds on.
    void NextPencil(float particleAfter, float endAfter);
    void StopPencilTweens();
    PencilSharpDuty::Parts Parts() const { return {trigger, zone, testCamera}; }

    PencilSharpDuty _duty{*this, "InteractablePencilSharpOld"};
    ActivityHaptics _haptics;
    CState _currentState = CState::Idle;
    eng::TweenHandle _shakeTween;
    eng::TweenHandle _sharpMoveTween;
    eng::TweenHandle _sharpRotateTween;
    eng::Vector3 _sharpenerOriginalPosition{0.f};
    eng::Quaternion _sharpenerOriginalRotation{1.f, 0.f, 0.f, 0.f};
};

}  // namespace game
