/*
 * Builds the small world that station tests run in and records what stations ask of the rest of
 * the game. The fixture answers for the HUD and the player's hand through events: countdown
 * requests are counted and their callback kept, and the held item is whatever the test put in
 * held. Station assembles one station and lists it in the registry, StartDay moves the calendar,
 * and Shown reads the combined result.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/framework/UserPrefs.h"
#include "game/framework/UtilityClass.h"
#include "game/interaction/BasePickableObject.h"
#include "game/minigames/InteractableItem.h"
#include "game/minigames/InteractableItemsManager.h"
#include "game/minigames/StationZone.h"
#include "game/progression/DayData.h"
#include "game/rewards/CustomizationItemSO.h"
#include "tests/game/framework/FrameworkTestSupport.h"

namespace game::test {

/// Stations built as the home carries them (body collider, icon panel, model, zone with its badge), the
/// registry that lists them, a HUD countdown that keeps its callback, and a player body to walk in.
class StationTest : public FrameworkTest {
public:
    StationTest() {
        eng::RegisterPhysicsTypes();
        UtilityClass::saveData = PlayerSaveData{};
        eng::SceneObject* registry = tw.world().CreateObject("Stations");
        manager = registry->AddComponent<InteractableItemsManager>();
        // No time is counted here. The callback is stored so that a test decides when the fill
        // completes by calling fillDone.
        EventManager::Powerups::StartCountdown.Attach(this, [this](Callback done) {
            ++countdowns;
            fillDone = std::move(done);
        });
        EventManager::Powerups::StopCountdown.Attach(this, [this] { ++stops; });
        // The member is read each time the question is asked, so a test can change held after
        // stations exist.
        EventManager::Items::GetCurrentHeldItem.Attach(this, [this] { return held; });
        eng::SceneObject* body = tw.world().CreateObject("Player");
        body->tag = "Player";
        player = body->AddComponent<eng::CapsuleCollider>();
    }
    ~StationTest() override {
        // These events are static and outlive the fixture, and each listener captures it, so
        // leaving one attached would let a later raise touch a destroyed object.
        EventManager::Powerups::StartCountdown.DetachOwner(this);
        EventManager::Powerups::StopCountdown.DetachOwner(this);
        EventManager::Items::GetCurrentHeldItem.DetachOwner(this);
        UtilityClass::saveData.reset();
    }

    /// A station of `type`, created the way a scene loads it, then run to its first frame.
    InteractableItem* Station(PowerupType type, int enablesAtLevel = 1, const std::string& petId = "") {
        eng::SceneObject* root = tw.world().CreateObject(ToString(type) + "Station");
        // Kept inactive while the fields and children are filled in, so the station first wakes
        // with its key, level and pet item set.
        root->SetActive(false);
        root->AddComponent<eng::BoxCollider>();
        auto* s = root->AddComponent<InteractableItem>();
        s->powerupType = type;
        s->enablesAtLevel = enablesAtLevel;
        s->_canvas = &tw.world().CreateObject("Canvas", &root->transform())->transform();
        s->_renderer = &tw.world().CreateObject("Renderer", &root->transform())->transform();
        eng::SceneObject* zone = tw.world().CreateObject("Zone", &root->transform());
        zone->AddComponent<eng::BoxCollider>()->isTrigger = true;
        zone->AddComponent<StationZone>();
        s->_zone = zone;
        s->_adIconGameObject = tw.world().CreateObject("AdIcon", &s->_canvas->transform());
        if (!petId.empty()) {
            s->item = std::make_shared<CustomizationItemSO>();
            s->item->itemId = petId;
        }
        root->SetActive(true);
        // The registry gets the station by hand, after activation, so that switching by key can
        // find it.
        manager->_items.push_back(s);
        tw.Step();
        return s;
    }

    // All four signs must agree. A false result therefore means that at least one part is off, not
    // that each of them is.
    static bool Shown(const InteractableItem& s) {
        return s.CanInteract() && s._renderer->gameObject().activeSelf() &&
               s._canvas->gameObject().activeSelf() && s._zone->activeSelf();
    }

    void StartDay(int savedIndex) {
        // The index is saved before the event is raised, so listeners that read the day see the
        // new one. It counts from zero: StartDay(2) begins day 3.
        UserPrefs::SetValue("CurrentDay", savedIndex);
        EventManager::Day::OnDayStart.Raise(nullptr);
    }

    InteractableItemsManager* manager = nullptr;
    eng::Collider* player = nullptr;
    BasePickableObject* held = nullptr;
    int countdowns = 0, stops = 0;
    // Holds the callback of the latest countdown; a stop does not clear it.
    Callback fillDone;
};

}  // namespace game::test
