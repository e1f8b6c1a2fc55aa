/*
 * Common base of the interaction tests: it sets up a fresh world and offers builders for props,
 * the player, a hand and an item registry. The constructor registers the types and loads the
 * layers first, and the builders depend on both. Where a component needs its fields when it wakes
 * up, the builder keeps the object inactive until they are set.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/backend/EngineTypes.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Outline.h"
#include "engine/ui/WaypointIndicator.h"
#include "game/framework/EventManager.h"
#include "game/framework/GameManager.h"
#include "game/framework/PlayerReferenceManager.h"
#include "game/interaction/BaseInteractable.h"
#include "game/interaction/BasePickableObject.h"
#include "game/interaction/GenericBaseChangeable.h"
#include "game/interaction/GenericBasePickable.h"
#include "game/interaction/InteractionTypes.h"
#include "game/interaction/ItemManager.h"
#include "tests/support/Recorder.h"
#include "tests/support/TestWorld.h"

namespace game::test {

/// A fresh world with the game's types and the project's layers.
class InteractionTest : public ::testing::Test {
public:
    // lastCallOut is static and outlives the world, so it is put back to 0 here; otherwise a time
    // left by one test would carry over into the next.
    InteractionTest() {
        eng::RegisterEngineTypes();
        RegisterInteractionTypes();
        eng::Layers::Load(std::string(HOMEDAY_ASSETS_DIR) + "/layers.json");
        BaseInteractable::lastCallOut = 0.f;
    }
    // The layers are global as well and would otherwise stay loaded for tests that do not use this
    // fixture.
    ~InteractionTest() override { eng::Layers::Reset(); }

    eng::World& world() { return tw.world(); }

    /// A resting prop with a body, a box collider and an outline, awoken after its fields are set.
    template <class T = GenericBasePickable>
    T* MakeProp(const std::string& name, ItemType type, eng::Vector3 at = {0.f, 1.f, 0.f},
                eng::Transform* parent = nullptr) {
        eng::SceneObject* o = world().CreateObject(name, parent);
        o->SetActive(false);
        o->SetLayer(eng::Layers::NameToLayer("InteractableProps"));
        o->transform().SetPosition(at);
        o->AddComponent<eng::BoxCollider>();
        o->AddComponent<eng::Rigidbody>();
        // The outline and the waypoint indicator start disabled, so one found enabled later was
        // switched on by the code under test.
        o->AddComponent<eng::Outline>()->SetEnabled(false);
        o->AddComponent<eng::WaypointIndicator>()->SetEnabled(false);
        T* p = o->AddComponent<T>();
        // Each prop gets its own data, so a test can change one prop without affecting another.
        auto data = std::make_shared<PickableItemData>();
        data->itemType = type;
        // The offset is not zero and the scale is not 1, so a hold that ignored either would leave
        // the prop visibly elsewhere or at another size.
        data->holdPositionOffset = {0.1f, -0.2f, 0.3f};
        data->holdScaleOffset = {0.5f, 0.5f, 0.5f};
        p->pickableData = data;
        p->waypointIndicator = o->GetComponent<eng::WaypointIndicator>();
        o->SetActive(true);
        return p;
    }

    /// The player root at `at`, reached through the game manager.
    eng::Transform* MakePlayer(eng::Vector3 at) {
        eng::SceneObject* player = world().CreateObject("Player", nullptr);
        auto* refs = player->AddComponent<PlayerReferenceManager>();
        player->transform().SetPosition(at);
        eng::SceneObject* gm = world().CreateObject("GameManager", nullptr);
        // Held inactive until it has the reference to the player.
        gm->SetActive(false);
        gm->AddComponent<GameManager>()->PlayerReferenceManager = refs;
        gm->SetActive(true);
        return &player->transform();
    }

    eng::Transform* MakeHand() {
        eng::SceneObject* hand = world().CreateObject("Hand", nullptr);
        hand->transform().SetPosition({0.f, 1.5f, 0.f});
        return &hand->transform();
    }

    /// A registry with the given kinds as its authored keys.
    ItemManager* MakeItemManager(std::vector<ItemType> keys) {
        eng::SceneObject* o = world().CreateObject("ItemManager", nullptr);
        o->SetActive(false);
        auto* m = o->AddComponent<ItemManager>();
        // A key starts with an empty list of objects, and a kind given twice makes two entries.
        for (ItemType k : keys)
            m->itemsData.push_back({k, {}});
        o->SetActive(true);
        return m;
    }

    // Joins the objects of all entries of that kind, in list order. The result is empty both for a
    // kind without an entry and for one whose list is empty, so it cannot tell the two apart.
    std::vector<BasePickableObject*> Listed(ItemManager& m, ItemType type) {
        std::vector<BasePickableObject*> out;
        for (auto& e : m.itemsData)
            if (e.itemType == type)
                for (auto& r : e.objects)
                    out.push_back(r.Get());
        return out;
    }

    eng::test::TestWorld tw;
};

}  // namespace game::test
