#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/time/tween/TweenHandle.h"
#include "game/framework/SoundEffect.h"
#include "game/household/AuthoredAnimation.h"
#include "game/household/HouseholdInteractable.h"
#include "game/interaction/Interactable_SingleDoor.h"

namespace eng {
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// A light or appliance switch: each use flips it, shows `_light` while on and clicks.
class ToggleInteraction : public HouseholdInteractable {
public:
    eng::Ref<eng::SceneObject> _light;
    SoundEffect onClip = SoundEffect::None;
    SoundEffect offClip = SoundEffect::None;
    bool isOn = false;

    void IdleInteraction(IPickable* pickable) override;
    static void Reflect(eng::FieldTable<ToggleInteraction>& f);
};

/// Something that makes a sound when used, but not again until the sound has finished.
class SoundInteraction : public HouseholdInteractable {
public:
    std::shared_ptr<eng::AudioClip> clip;
    /// Game time of the last sound.
    float lastPlayed = 0.f;

    void IdleInteraction(IPickable* pickable) override;
    static void Reflect(eng::FieldTable<SoundInteraction>& f);
};

/// An object that plays, pauses and restarts the animation authored on it.
class InteractableGenericTween : public HouseholdInteractable {
public:
    eng::Ref<AuthoredAnimation> authoredAnimation;

    void IdleInteraction(IPickable* pickable) override;
    static void Reflect(eng::FieldTable<InteractableGenericTween>& f);
};

/// A locker door: a use swings it open and it shuts by itself after `resetDelay`; a use while open or
/// closing shuts it from where it is.
class InteractableLocker : public HouseholdInteractable {
public:
    eng::Vector3 rotationVector{0.f, 90.f, 0.f};
    float rotateDuration = 0.4f;
    float resetDelay = 3.f;

    void IdleInteraction(IPickable* pickable) override;
    void ResetRotation();
    bool isOpen() const { return _isOpen; }
    eng::Quaternion startRotation() const { return _startRotation; }

    static void Reflect(eng::FieldTable<InteractableLocker>& f);

protected:
    void Awake() override;
    void OnDisable() override;

private:
    eng::Quaternion _startRotation{1.f, 0.f, 0.f, 0.f};
    eng::TweenHandle _doorTween;
    eng::TweenHandle _resetCall;
    bool _isOpen = false;
};

/// A wash-basin tap: a use runs the water (it stops by itself after 15 s), the next use stops it.
class InteractableSinkSimple : public HouseholdInteractable {
public:
    static constexpr float kRunSeconds = 15.f;
    static constexpr float kFillSeconds = 1.f;
    static constexpr float kDrainSeconds = 2.f;
    static constexpr float kFullHeight = -0.07f;
    static constexpr float kEmptyHeight = -0.126f;

    bool state = false;
    eng::Ref<eng::SceneObject> tapWater;
    eng::Ref<eng::SceneObject> sinkWater;

    void IdleInteraction(IPickable* pickable) override;
    void OnInteraction();
    /// Stops the tap and drains the basin; `state` stays as it was.
    void TurnTapWaterOff();
    eng::Vector3 initialScale() const { return _initialScale; }

    static void Reflect(eng::FieldTable<InteractableSinkSimple>& f);

protected:
    void Start() override;

private:
    void Level(eng::Vector3 scale, float height, float seconds);

    eng::Vector3 _initialScale{1.f};
    eng::TweenHandle _waterLevel;
    eng::TweenHandle _waterScale;
};

/// A toilet: a use flushes (the effect hides by itself after 20 s), the next use hides it.
class InteractableToilet : public HouseholdInteractable {
public:
    static constexpr float kFlushSeconds = 20.f;

    bool state = false;
    eng::Ref<eng::SceneObject> particleObject;

    void IdleInteraction(IPickable* pickable) override;
    void OnInteraction();
    void TurnParticleOff();

    static void Reflect(eng::FieldTable<InteractableToilet>& f);
};

/// The fridge door: every opening, by the player or by a character walking through, counts as opening
/// the fridge.
class InteractableFridge : public Interactable_SingleDoor {
public:
    void Open(eng::Vector3 vector) override;
};

/// A chair with nothing of its own: the base's use report and empty-hand action.
class InteractableScienceChair : public HouseholdInteractable {};

}  // namespace game
