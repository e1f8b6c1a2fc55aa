#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventInterfaces.h"
#include "game/school/ActivityHaptics.h"
#include "game/school/IInjury.h"
#include "game/school/InjuryLink.h"

namespace eng {
class AudioSource;
class Material;
class MeshRenderer;
class ParticleSystem;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// A scrape treated with a spray can: while the finger is held the can sprays, and every physics step
/// in which the jet hits the wound heals a little of it.
class SprayInjury : public eng::Behaviour,
                    public IInjury,
                    public eng::IPointerDownHandler,
                    public eng::IPointerUpHandler,
                    public eng::IDragHandler {
public:
    static constexpr float kHealPerStep = 0.05f;
    /// Lifting the finger with this share of the wound left, or less, ends the treatment.
    static constexpr float kReleaseShare = 0.2f;
    static constexpr float kWoundReach = 0.02f;
    static constexpr float kCanRayDistance = 10.f;
    static constexpr float kJetDistance = 3.f;
    static constexpr float kCanAboveHit = 0.07f;
    static constexpr float kTrayDown = -1.6f;
    static constexpr float kTrayUp = -0.4f;
    static constexpr float kCureAfter = 2.f;

    InjuryType _injuryType = InjuryType::Spray;
    eng::Ref<eng::ParticleSystem> particles;
    eng::Ref<eng::MeshRenderer> _mesh;
    float injuryIntensity = 10.f;
    float remainingInjury = 10.f;
    eng::Ref<eng::SceneObject> tray;
    eng::Ref<eng::SceneObject> spray;
    eng::Ref<eng::Transform> sprayHoldPos;
    eng::Ref<eng::Transform> sprayPlacePos;
    std::shared_ptr<eng::Material> _runtimeFillMaterial;
    bool interactionActive = true;
    eng::Ref<eng::Transform> nosslePoint;
    eng::Ref<eng::ParticleSystem> sprayParticles;
    eng::Ref<eng::SceneObject> pointer;
    eng::Ref<eng::AudioSource> spraySound;
    /// The layers the finger's ray may hit to move the can.
    int surfaceLayers = 0;
    /// The layers the jet may hit.
    int jetLayers = 0;
    bool movementLocked = true;
    bool isDragging = false;
    bool isFirstDrag = true;
    ActivityHaptics _haptics;
    InjuryLink link;

    InjuryType injuryType() const override { return _injuryType; }
    void SetInjuryType(InjuryType type) override { _injuryType = type; }
    eng::Transform& injuryTransform() override { return transform(); }
    void StartInteraction(InteractableNursing& controller, Callback onComplete) override;
    void EndInteraction() override;

    void OnPointerDown(eng::PointerEventData& e) override;
    void OnPointerUp(eng::PointerEventData& e) override;
    void OnDrag(eng::PointerEventData&) override {}
    void Press();
    void Release();
    /// One physics step of contact: a little less wound, or the end once none is left.
    void Heal();
    /// The jet's hit point: it heals when it lies this close to the wound.
    void JetHit(eng::Vector3 point);
    void LockSpray();
    void StopHaptics() { _haptics.Stop(*this); }

    static void Reflect(eng::FieldTable<SprayInjury>& f);

protected:
    void FixedUpdate() override;

private:
    void HoldSpray();
    void StopSpraying();
    eng::Color _woundColor = eng::Color::White();
};

}  // namespace game
