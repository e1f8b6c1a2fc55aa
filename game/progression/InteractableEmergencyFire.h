#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/time/Routine.h"
#include "game/framework/ViewEvents.h"
#include "game/interaction/BaseInteractable.h"

namespace eng {
class AudioSource;
class Collider;
class WaypointIndicator;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// One fire of the fire emergency: sprayed with the held extinguisher, the player's arm sweeps it
/// for a few seconds and the flames go out.
class InteractableEmergencyFire : public BaseInteractable {
public:
    /// Game seconds of one spraying, from the first turn to the use.
    static constexpr float SpraySeconds = 3.95f;
    /// Real seconds into a spraying when the flames go out.
    static constexpr float FlamesOutSeconds = 1.5f;

    /// Where the view turns while spraying.
    eng::Ref<eng::Transform> targetLookAt;
    eng::Ref<eng::SceneObject> fire;
    /// The volume the centre ray aims at; off once sprayed.
    eng::Ref<eng::Collider> trigger;
    eng::Ref<eng::AudioSource> fireSource;
    eng::Ref<eng::WaypointIndicator> waypointIndicatorObj;
    /// Raised when this fire has been put out.
    eng::Event<> OnFireExtinguished{"InteractableEmergencyFire.OnFireExtinguished"};

    void InteractionAction(IPickable* pickable) override;
    void ActivateFire();
    /// Puts the fire out without a use; a spraying under way stops and gives the player back control.
    void DeActivateFire();
    bool isSpraying() const { return _spraying; }
    bool isBurning() const;

    static void Reflect(eng::FieldTable<InteractableEmergencyFire>& f);

protected:
    void OnDisable() override;

private:
    eng::Routine Spray(eng::Ref<eng::SceneObject> held);
    eng::Routine FlamesOut();
    void StopSpraying();
    std::string TweenId() const;
    bool _spraying = false;
    ViewTurn _look;
    eng::RoutineHandle _spray, _flames;
};

}  // namespace game
