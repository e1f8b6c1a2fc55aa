#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/household/HouseholdInteractable.h"

namespace eng {
class Collider;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class DayData;

/// The spot the selfie task sends the player to: it lights up while such a task is active, and
/// walking in turns the player round, holds them there and starts the selfie tutorial.
class InteractableSelfieZone : public HouseholdInteractable {
public:
    eng::Ref<eng::Collider> _collider;
    eng::Ref<eng::SceneObject> _particles;

    static constexpr float kMoveSeconds = 0.25f;
    static constexpr float kTurnSeconds = 0.35f;

    InteractableSelfieZone() { hooksTasks = true; }

    /// A held item is never reported here: the zone reacts to being walked into, not to use.
    void InteractionAction(IPickable* /*pickable*/) override {}
    void Start() override;
    void OnTriggerEnter(eng::Collider& other) override;
    bool armed() const { return _armed; }
    bool holdsPlayer() const { return _holdsPlayer; }

    static void Reflect(eng::FieldTable<InteractableSelfieZone>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool ConcernsTask(const Task& task) override;
    void Arm(const Task& task) override;
    void Disarm() override;

private:
    void Show(bool on);
    void PlacePlayer(eng::Transform& body);
    void OnDayStart(std::shared_ptr<DayData> day);

    bool _armed = false;
    bool _holdsPlayer = false;
};

}  // namespace game
