#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/TestWorld.h"

namespace eng::test {

/// Writes every trigger and collision call it gets as "TriggerEnter Other"; stays are only counted.
class EventLog : public Behaviour {
public:
    std::vector<std::string> events;
    int stays = 0;
    std::vector<Collision> collisions;

protected:
    void OnTriggerEnter(Collider& c) override { events.push_back("TriggerEnter " + c.gameObject().name); }
    void OnTriggerStay(Collider&) override { stays++; }
    void OnTriggerExit(Collider& c) override { events.push_back("TriggerExit " + c.gameObject().name); }
    void OnCollisionEnter(const Collision& c) override {
        events.push_back("CollisionEnter " + c.gameObject->name);
        collisions.push_back(c);
    }
    void OnCollisionStay(const Collision&) override { stays++; }
    void OnCollisionExit(const Collision& c) override {
        events.push_back("CollisionExit " + c.gameObject->name);
    }
};

/// A fresh world with one physics step per frame and the built-in layers.
class PhysicsTest : public ::testing::Test {
public:
    PhysicsTest() {
        RegisterPhysicsTypes();
        Layers::Reset();
        Physics::gravity = {0.f, -9.81f, 0.f};
        Physics::queriesHitTriggers = true;
        FreshWorld();
    }
    ~PhysicsTest() override { Layers::Reset(); }

    /// Drops the current world and starts an empty one (for tables whose cases need a clean scene).
    void FreshWorld() {
        _tw.reset();
        Layers::Reset();
        _tw = std::make_unique<TestWorld>();
        _tw->frameSeconds = 0.02f;
    }
    TestWorld& tw() { return *_tw; }
    World& world() { return _tw->world(); }

    SceneObject* Object(const std::string& name, Vector3 position) {
        SceneObject* o = world().CreateObject(name);
        o->transform().SetPosition(position);
        return o;
    }
    BoxCollider* Box(const std::string& name, Vector3 position, Vector3 size = Vector3{1.f},
                     bool trigger = false) {
        auto* b = Object(name, position)->AddComponent<BoxCollider>();
        b->size = size;
        b->isTrigger = trigger;
        return b;
    }
    /// The floor: a static box whose top is at y = 0.
    BoxCollider* Floor(float halfSize = 50.f) {
        return Box("Floor", {0.f, -0.5f, 0.f}, {halfSize * 2.f, 1.f, halfSize * 2.f});
    }

    std::unique_ptr<TestWorld> _tw;
};

}  // namespace eng::test
