/*
 * Runs the arming and release of a walk-in trigger zone. Show keeps the armed flag, the collider
 * and the marker in step; TakesPlayer turns the player's contact into a single hit by disarming
 * the zone; Hold locks movement. A day start disarms the zone and frees a player it still holds.
 */
#include "game/household/PlayerZone.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "game/framework/EventManager.h"
#include "game/player/PlayerInteractionHandler.h"
#include "game/progression/DayData.h"

namespace game {

void PlayerZone::Start() {
    BaseInteractable::Start();
    if (!_collider) eng::Log::Error("{}: the zone's _collider is not set; it never arms", transform().Path());
    Show(false);
}

void PlayerZone::OnEnable() {
    HouseholdInteractable::OnEnable();
    EventManager::Day::OnDayStart.Attach(this, &PlayerZone::OnDayStart);
}

void PlayerZone::OnDisable() {
    EventManager::Day::OnDayStart.Detach(this, &PlayerZone::OnDayStart);
    HouseholdInteractable::OnDisable();
}

void PlayerZone::Show(bool on) {
    // Without a collider the zone stays unarmed and its marker off, so the player is not drawn to
    // a spot that cannot react.
    _armed = on && _collider;
    if (eng::Collider* c = _collider.Get()) c->SetEnabled(_armed);
    if (eng::SceneObject* p = _particles.Get()) p->SetActive(_armed);
}

bool PlayerZone::TakesPlayer(eng::Collider& other) {
    if (!_armed || !other.gameObject().GetComponent<PlayerInteractionHandler>()) return false;
    Show(false);
    return true;
}

void PlayerZone::Hold() {
    _holdsPlayer = true;
    EventManager::InputEvents::DisableMovement.Raise();
}

// A task that never completed (the day ended first) must not keep the player standing in the zone all
// of the next day.
void PlayerZone::OnDayStart(std::shared_ptr<DayData> /*day*/) {
    Show(false);
    OnNewDay();
    // The unlock is raised only for this zone's own hold, so an idle zone does not undo a lock
    // taken elsewhere.
    if (!_holdsPlayer) return;
    _holdsPlayer = false;
    EventManager::InputEvents::EnableMovement.Raise();
}

void PlayerZone::Reflect(eng::FieldTable<PlayerZone>& f) {
    f.Add("_collider", &PlayerZone::_collider).Add("_particles", &PlayerZone::_particles);
}

}  // namespace game
