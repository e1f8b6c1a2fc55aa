#pragma once

#include <memory>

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

/// Base of the trigger zones a task sends the player to: the trigger and its floor marker are on only
/// while the zone is armed, and a zone that holds the player still lets them go at the next day start
/// when its task never completed.
class PlayerZone : public HouseholdInteractable {
public:
    eng::Ref<eng::Collider> _collider;
    eng::Ref<eng::SceneObject> _particles;

    PlayerZone() { hooksTasks = true; }

    /// A held item is never reported here: the zone reacts to being walked into, not to use.
    void InteractionAction(IPickable* /*pickable*/) override {}
    bool armed() const { return _armed; }
    bool holdsPlayer() const { return _holdsPlayer; }

    static void Reflect(eng::FieldTable<PlayerZone>& f);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    /// The trigger and the marker together.
    void Show(bool on);
    /// True when `other` is the player walking into the armed zone; the zone switches off.
    bool TakesPlayer(eng::Collider& other);
    /// Locks the player's movement until the zone lets go.
    void Hold();
    /// Forgets the hold; the caller raises the unlock where its design says.
    void ForgetHold() { _holdsPlayer = false; }
    /// What else a zone drops at a day start, besides the hold.
    virtual void OnNewDay() {}

private:
    void OnDayStart(std::shared_ptr<DayData> day);

    bool _armed = false;
    bool _holdsPlayer = false;
};

}  // namespace game
