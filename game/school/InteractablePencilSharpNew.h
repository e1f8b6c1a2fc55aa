#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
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
class ParticleSystem;
}  // namespace eng

namespace game {

class Task;

// clang-format off
#define GAME_PENCIL_COLOR_VALUES(X) X(Red, 0) X(Blue, 1)
// clang-format on
/// The colour of a pencil's shavings.
GAME_ENUM(PencilColor, GAME_PENCIL_COLOR_VALUES)

/// The drag sharpener: at a desk seen through a fixed camera, each pencil is dragged with a finger into
/// the sharpener's mouth, snaps in, is ground while the sharpener shakes and shavings fall, and is laid
/// in the next free place. Started by its task's zone or at once by the pencil emergency.
class InteractablePencilSharpNew : public BaseInteractable {
public:
    struct PencilData {
        eng::Ref<eng::Transform> pencil;
        PencilColor color = PencilColor::Red;
        eng::Ref<eng::Transform> tipCylinder;
        float tipScaleSpeed = 0.f;
        eng::Vector3 originalPosition{0.f};
        eng::Quaternion originalRotation{1.f, 0.f, 0.f, 0.f};
        eng::Ref<eng::Transform> originalParent;
        eng::Vector3 originalScale{1.f};
        eng::Vector3 tipOriginalScale{1.f};
        bool isSharpened = false;

        static void Reflect(eng::FieldTable<PencilData>& f);
    };

    /// The snap window around the mouth, in world y and z (x is not compared).
    static constexpr float kSnapY = 0.02f;
    static constexpr float kSnapZ = 0.08f;
    static constexpr float kPickReach = 100.f;
    static constexpr float kReturnSeconds = 0.2f;
    static constexpr float kIntoMouthSeconds = 0.2f;
    static constexpr int kShakeLoops = 15;
    static constexpr int kShavings = 6;
    static constexpr float kShavingGap = 0.3f;
    static constexpr float kHapticStep = 0.05f;
    static constexpr float kShowSeconds = 0.2f;
    static constexpr float kPlaceAfter = 2.f;
    static constexpr float kPlaceTurn = 0.4f;
    static constexpr float kPlaceMove = 0.5f;
    static constexpr float kEndAfterLast = 2.5f;

    TaskMiniGameType testType = TaskMiniGameType::PencilSharp;
    eng::Ref<eng::Camera> testCamera;
    eng::Ref<eng::Collider> trigger;
    eng::Ref<eng::SceneObject> zone;
    eng::Ref<eng::Transform> sharpener;
    eng::Ref<eng::ParticleSystem> sharpParticle;
    eng::Ref<eng::ParticleSystem> shineParticle;
    float shakeStrength = 0.05f;
    float shakeDuration = 0.3f;
    eng::Ref<eng::AudioSource> _sound;
    std::vector<PencilData> pencilData;
    eng::Ref<eng::Transform> sharpTargetTransform;
    eng::Ref<eng::Transform> sharpCompletionShowPoint;
    std::vector<eng::Ref<eng::Transform>> sharpedPositions;
    eng::Ref<eng::Transform> tutorialPointA;
    eng::Ref<eng::Transform> tutorialPointB;
    int dragLayer = 0;
    eng::Ref<eng::Transform> trashParent;
    eng::Ref<eng::Transform> trashPoint;
    eng::TemplateRef blueSharpTrash;
    eng::TemplateRef redSharpTrash;

    eng::Vector3 _pencilOriginalPos{0.f};
    int _sharpedPencilNum = 0;
    eng::Ref<eng::Transform> _hitTransform;
    eng::Vector3 _offset{0.f};
    float _dragDepth = 0.f;
    bool _isDragging = false;
    bool _canDrag = false;

    const PencilSharpDuty& duty() const { return _duty; }

    void IdleInteraction(IPickable* pickable) override;
    void PrepareTest(bool fromEmergency);
    void ShowTest();
    void StartDrag(eng::Vector2 screen);
    void EndDrag();
    eng::Vector3 GetMouseWorldPosition() const;
    /// Snaps the held pencil in when it lies within the mouth's window; true when it did.
    bool TrySnap();
    void StartSharp(eng::Transform& pencil);
    void Sharping();
    void SharpPencilComplete();
    void PutAtSharpedPos();
    static void ModifyBlendShape(eng::Transform& pencil, float weight);
    PencilData* GetPencilData(const eng::Transform* pencil);
    PencilColor GetPencilColor(const eng::Transform* pencil);
    void EndTest();
    void ResetAll();

    static void Reflect(eng::FieldTable<InteractablePencilSharpNew>& f);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnTriggerEnter(eng::Collider& other) override;

private:
    PencilSharpDuty::Sharpener AsSharpener();
    void DropShaving(PencilColor color);
    PencilSharpDuty::Parts Parts() const { return {trigger, zone, testCamera}; }

    PencilSharpDuty _duty{*this, "InteractablePencilSharpNew"};
    ActivityHaptics _haptics;
    eng::TweenHandle _shakeTween;
};

}  // namespace game
