#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/framework/EventManager.h"

namespace eng {
class Behaviour;
class Camera;
class ParticleSystem;
}  // namespace eng

namespace game {

class InteractableNursing;
class UI_EmergencyNursing;

/// What an injury takes from the nursing activity for its treatment, and the steps all injuries share:
/// the panel's progress, the how-to swipe, the success cue and the cure.
struct InjuryLink {
    eng::Ref<eng::Camera> nursingCamera;
    eng::Ref<UI_EmergencyNursing> uiPanel;
    Callback onStudentCured;

    void Take(InteractableNursing& controller, Callback onComplete);
    void Progress(float value) const;
    /// The tutorial hand swiping between two world points, as the nursing camera sees them.
    void ShowSwipe(eng::Vector3 from, eng::Vector3 to, float seconds) const;
    /// The screen point's ray in the nursing camera against `layers`; the hit point when it hits.
    bool PointerHit(uint32_t layers, float maxDistance, eng::Vector3& point) const;
    /// `onStudentCured` once, `seconds` later in unscaled time, then the injury object goes.
    void CureAfter(eng::Behaviour& injury, float seconds);

    /// Success sound, haptic and the effect.
    static void Success(eng::ParticleSystem* effect);
};

}  // namespace game
