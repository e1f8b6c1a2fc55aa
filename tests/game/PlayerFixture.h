#pragma once

#include <functional>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/framework/GameManager.h"
#include "game/framework/PlayerReferenceManager.h"
#include "game/player/MovementController.h"
#include "game/player/PlayerInteractionHandler.h"

namespace game::test {

/// A game manager that hands out `refs` as the gameplay scene's does, awoken with them set.
inline GameManager* MakeGameManager(eng::World& world, PlayerReferenceManager* refs) {
    eng::SceneObject* o = world.CreateObject("GameManager", nullptr);
    o->SetActive(false);
    auto* gm = o->AddComponent<GameManager>();
    gm->PlayerReferenceManager = refs;
    o->SetActive(true);
    return gm;
}

/// The parts a test player is built with; what is left out stays null.
struct PlayerFixtureParts {
    /// The root's position.
    eng::Vector3 at{0.f};
    /// A movement controller on the root: the body that scripted turns and walks move.
    bool body = false;
    /// A `CameraPivot` between the root and the camera, as the player template has it.
    bool pivot = false;
    /// The camera (`Main Camera`, the references' main camera) at `eyeHeight` above the root.
    bool camera = true;
    float eyeHeight = 1.6f;
    /// `BothHands` under the camera and the interaction handler on the root.
    bool hands = true;
    /// Runs before the root awakes, for what a test adds to the player.
    std::function<void(struct PlayerFixture&)> beforeAwake = {};
};

/// The player as gameplay code reaches it: the references on the root, named as in the player
/// template, and a game manager that hands them out.
struct PlayerFixture {
    eng::SceneObject* root = nullptr;
    PlayerReferenceManager* refs = nullptr;
    MovementController* body = nullptr;
    eng::Transform* pivot = nullptr;
    eng::Camera* camera = nullptr;
    eng::SceneObject* hands = nullptr;
    PlayerInteractionHandler* handler = nullptr;
    GameManager* gameManager = nullptr;

    static PlayerFixture Build(eng::World& world, const PlayerFixtureParts& parts = {}) {
        PlayerFixture p;
        p.root = world.CreateObject("Player", nullptr);
        p.root->SetActive(false);
        p.root->transform().SetPosition(parts.at);
        p.refs = p.root->AddComponent<PlayerReferenceManager>();
        if (parts.body) {
            p.body = p.root->AddComponent<MovementController>();
            p.refs->playerMovement = p.body;
        }
        eng::Transform* eyes = &p.root->transform();
        if (parts.pivot) {
            p.pivot = &world.CreateObject("CameraPivot", eyes)->transform();
            p.pivot->SetLocalPosition({0.f, parts.eyeHeight, 0.f});
            eyes = p.pivot;
        }
        if (parts.camera) {
            eng::SceneObject* cam = world.CreateObject("Main Camera", eyes);
            if (!parts.pivot) cam->transform().SetLocalPosition({0.f, parts.eyeHeight, 0.f});
            p.camera = cam->AddComponent<eng::Camera>();
            p.refs->mainCamera = p.camera;
        }
        if (parts.hands) {
            p.hands = world.CreateObject("BothHands", p.camera ? &p.camera->transform() : eyes);
            p.handler = p.root->AddComponent<PlayerInteractionHandler>();
            p.handler->camera = p.camera;
            p.handler->bothHands = p.hands;
            p.refs->playerInteractionHandler = p.handler;
        }
        if (parts.beforeAwake) parts.beforeAwake(p);
        p.root->SetActive(true);
        p.gameManager = MakeGameManager(world, p.refs);
        return p;
    }
};

}  // namespace game::test
