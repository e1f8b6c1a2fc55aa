/*
 * Provides the base fixture for powerup tests: it registers the types, builds a player and a
 * station registry, and listens to the static analytics and cash events. What those events carry
 * is stored in vectors that a test can compare, count or clear between rounds. The constructor
 * switches shared static state on and the destructor switches it back, so one test does not affect
 * the next.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/PhysicsTypes.h"
#include "engine/render/Camera.h"
#include "engine/ui/WaypointIndicator.h"
#include "game/framework/PlayerReferenceManager.h"
#include "game/minigames/InteractableItem.h"
#include "game/minigames/InteractableItemsManager.h"
#include "game/player/PlayerInteractionHandler.h"
#include "game/player/PlayerTypes.h"
#include "game/powerups/PowerupsTypes.h"
#include "game/services/ZelkAnalyticsManager.h"
#include "game/services/ZelkCoreSDK.h"
#include "tests/game/PlayerFixture.h"
#include "tests/game/framework/FrameworkTestSupport.h"

namespace game::test {

/// A player reached through the game manager and an empty station registry; design and resource events
/// and the coins paid are caught as they are sent.
class PowerupTest : public FrameworkTest {
public:
    PowerupTest() {
        eng::RegisterPhysicsTypes();
        RegisterPlayerTypes();
        RegisterPowerupsTypes();
        eng::WaypointIndicator::ShowAll();
        ZelkCoreSDK::isInitialized = true;
        ZelkAnalyticsManager::OnLogDesignEvent.Attach(this, [this](std::string e) { design.push_back(e); });
        ZelkAnalyticsManager::OnLogResourceEvent.Attach(
            this, [this](ResourceEventParameters r) { resources.push_back(r); });
        // Keeps just the amount; the position, target and canvas of the payment are dropped.
        EventManager::Economy::AddCash.Attach(
            this, [this](int amount, eng::Vector3, eng::Transform*, CanvasType) { paid.push_back(amount); });
        BuildPlayer();
        stations = world().CreateObject("Stations")->AddComponent<InteractableItemsManager>();
    }
    ~PowerupTest() override {
        // The handlers hold this and fill this class's vectors, which are gone before the
        // inherited world is torn down. Detaching here keeps an event raised during that teardown
        // from reaching them.
        ZelkCoreSDK::isInitialized = false;
        ZelkAnalyticsManager::OnLogDesignEvent.DetachOwner(this);
        ZelkAnalyticsManager::OnLogResourceEvent.DetachOwner(this);
        EventManager::Economy::AddCash.DetachOwner(this);
        eng::WaypointIndicator::ShowAll();
    }

    eng::World& world() { return tw.world(); }

    void BuildPlayer() {
        PlayerFixture p = PlayerFixture::Build(world(), {.eyeHeight = 0.f});
        refs = p.refs;
        playerCamera = p.camera;
        hands = p.hands;
    }

    /// A station of `key` in the registry.
    InteractableItem* BuildStation(PowerupType key) {
        // The item is pushed straight into the registry's list, so a test has its station without
        // any registration step. The renderer is an empty child that gives the item a transform to
        // refer to.
        eng::SceneObject* root = world().CreateObject(std::string(ToString(key)) + "Station");
        auto* item = root->AddComponent<InteractableItem>();
        item->powerupType = key;
        item->_renderer = &world().CreateObject("Renderer", &root->transform())->transform();
        stations->_items.push_back(item);
        return item;
    }

    // Counts exact matches of the whole path among the events caught since the list was last
    // cleared.
    int Sent(const std::string& path) const {
        return static_cast<int>(std::count(design.begin(), design.end(), path));
    }

    PlayerReferenceManager* refs = nullptr;
    eng::Camera* playerCamera = nullptr;
    eng::SceneObject* hands = nullptr;
    InteractableItemsManager* stations = nullptr;
    std::vector<std::string> design;
    std::vector<ResourceEventParameters> resources;
    std::vector<int> paid;
};

}  // namespace game::test
