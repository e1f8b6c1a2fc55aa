#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/household/HouseholdInteractable.h"

namespace eng {
class AudioClip;
class Collider;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// Where the ordered groceries arrive: armed by a completed order, walking in holds the player on the
/// pad while a drone brings the box, leaves it hanging there and flies off; then the delivery counts.
class InteractableDeliveryZone : public HouseholdInteractable {
public:
    static constexpr float kFollowSeconds = 1.5f;
    static constexpr float kApproachSeconds = 3.5f;
    static constexpr float kExitDelay = 1.f;
    static constexpr float kExitSeconds = 1.5f;

    eng::Ref<eng::Transform> drone;
    /// The box's place under the drone while it is carried.
    eng::Vector3 boxPos{0.f};
    eng::Ref<eng::SceneObject> box;
    /// In the drone's parent space; the drone starts at the first point.
    std::vector<eng::Vector3> deliveryPath;
    std::vector<eng::Vector3> exitPath;
    eng::Ref<eng::Collider> _collider;
    eng::Ref<eng::SceneObject> _particles;
    std::shared_ptr<eng::AudioClip> droneSound;

    /// Arms (the box goes with the hidden drone) or disarms the zone.
    void SetActive(bool state);
    bool armed() const { return _armed; }
    void InteractionAction(IPickable* /*pickable*/) override {}
    void OnTriggerEnter(eng::Collider& other) override;

    static void Reflect(eng::FieldTable<InteractableDeliveryZone>& f);

protected:
    void Start() override;

private:
    void Deliver();
    void OnArrived();

    bool _armed = false;
};

}  // namespace game
