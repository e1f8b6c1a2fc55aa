/*
 * These tests check that a scripted turn really brings the player's main camera onto a point below
 * eye level, using the player from the loaded level. One calls the look directly, the other starts
 * two activities that turn the view on their own. In both, the target is worked out from the
 * body's current pose, time is stepped, and the camera's forward vector is compared with the
 * direction to the point. The cases share one player, so each begins with the pose the last one
 * left.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/Camera.h"
#include "game/framework/EventManager.h"
#include "game/framework/PlayerReferenceManager.h"
#include "game/player/PlayerLook.h"
#include "game/progression/AI_Daughter.h"
#include "game/progression/InteractableEmergencyFire.h"
#include "tests/game/player/PlayerTestSupport.h"
#include "tests/game/progression/CharacterTestSupport.h"

namespace game::test {
namespace {

// The player template as the level loads it: the camera pivot is not the body's first child, and the
// camera look owns the camera's pitch. The view must end on the point and stay there once the look
// has input again, whether the activity took the input away during the turn or not.
TEST_F(PlayerLevelTest, LookAtTargetLeavesTheRealPlayersViewOnAPointBelowEyeLevel) {
    struct Case {
        const char* what;
        bool inputTaken;
    };
    const Case cases[] = {{"input taken during the turn", true}, {"input left on", false}};
    MovementController* body = LoadLevel<MovementController>();
    ASSERT_NE(body, nullptr);
    // The camera comes from the player's reference manager, so the test measures the camera the
    // player itself uses, wherever it sits in the hierarchy.
    eng::Camera* camera = body->gameObject().GetComponent<PlayerReferenceManager>()->mainCamera.Get();
    ASSERT_NE(camera, nullptr);
    eng::Transform& view = camera->transform();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts with input on, so the only difference between them is whether it is
        // taken away below.
        EventManager::InputEvents::EnableInput.Raise();
        tw.Step();
        // The first target lies to the right and the second to the left. Without the change of
        // side, the second case could begin nearly on target and prove little.
        const eng::Vector3 side = body->transform().right() * (c.inputTaken ? 1.f : -1.f);
        // The point is 1.5 ahead, 1 to the side and 1.2 down. That is about 1.8 away on the ground
        // plane, so the view has to pitch down by about 34 degrees as well as turn.
        const eng::Vector3 target =
            view.position() + body->transform().forward() * 1.5f + side - eng::Vector3{0.f, 1.2f, 0.f};
        if (c.inputTaken) EventManager::InputEvents::DisableInput.Raise();
        bool done = false;
        PlayerLook::LookAtTarget(target, 0.2f, [&done] { done = true; });
        tw.StepSeconds(1.1f);
        EXPECT_TRUE(done);
        // The dot product of two unit vectors is the cosine of the angle between them, so 1 means
        // dead on. The tolerance of 1e-3 allows about 2.6 degrees. The direction is worked out
        // anew at each call, in case the camera has moved.
        const auto onTarget = [&] {
            return glm::dot(view.forward(), glm::normalize(target - view.position()));
        };
        EXPECT_NEAR(onTarget(), 1.f, 1e-3f) << "the view looks down at the point";
        EventManager::InputEvents::EnableInput.Raise();
        // Half a second with input on gives the camera look time to write its own pitch. If it
        // still held the pitch from before the turn, the view would leave the point here.
        tw.StepSeconds(0.5f);
        EXPECT_NEAR(onTarget(), 1.f, 1e-3f) << "the look goes on from the new pitch";
    }
}

// Progression cannot call the player's look; its activities turn the view through the hub, so in the
// real player template they must pitch the main camera, not whatever the body's first child is.
TEST_F(PlayerLevelTest, ProgressionActivitiesTurnTheRealPlayersViewOntoTheirPoint) {
    struct Case {
        const char* what;
        ItemType item;
        // The seconds stepped between Interact and the check of the view, which differ because the
        // two activities reach their look at different times.
        float lookDoneSeconds;
        // Adds the activity to the object to be looked at and fills in its references. The fire
        // has no use for the feet; the daughter takes them as the place where the player stands.
        std::function<BaseInteractable*(eng::SceneObject& at, eng::Transform& feet)> make;
    };
    const Case cases[] = {
        {"spraying a fire", ItemType::Extinguisher, 0.3f,
         [](eng::SceneObject& at, eng::Transform&) -> BaseInteractable* {
             auto* fire = at.AddComponent<InteractableEmergencyFire>();
             fire->interactableType = InteractionTarget::EmergencyFireTarget;
             fire->requiredItems = {ItemType::Extinguisher};
             fire->targetLookAt = &at.transform();
             return fire;
         }},
        {"combing the daughter's hair", ItemType::Comb, 1.f,
         [](eng::SceneObject& at, eng::Transform& feet) -> BaseInteractable* {
             auto* daughter = at.AddComponent<AI_Daughter>();
             daughter->character = TaskCharacter::Daughter;
             daughter->interactableType = InteractionTarget::Daughter;
             daughter->requiredItems = {ItemType::Comb};
             daughter->playerStandPos = &feet;
             daughter->playerLookTarget = &at.transform();
             daughter->handTarget = &at.world().CreateObject("Hand")->transform();
             return daughter;
         }},
    };
    MovementController* body = LoadLevel<MovementController>();
    ASSERT_NE(body, nullptr);
    eng::Camera* camera = body->gameObject().GetComponent<PlayerReferenceManager>()->mainCamera.Get();
    ASSERT_NE(camera, nullptr);
    eng::Transform& view = camera->transform();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::Transform& feet = tw.world().CreateObject("Feet")->transform();
        // The stand position is the body's present pose, so walking the player to it changes
        // nothing and the point placed below stays at the intended offset.
        feet.SetPosition(body->transform().position());
        feet.SetRotation(body->transform().rotation());
        eng::SceneObject& at = *tw.world().CreateObject("LookAt");
        at.transform().SetPosition(view.position() + body->transform().forward() * 1.5f +
                                   body->transform().right() - eng::Vector3{0.f, 1.2f, 0.f});
        BaseInteractable* activity = c.make(at, feet);
        auto* prop = tw.world().CreateObject("Prop")->AddComponent<FakePickable>();
        // The prop's type matches the single entry in the activity's requiredItems, so the
        // interaction is made with the item it asks for.
        prop->type = c.item;
        activity->Interact(prop);
        tw.StepSeconds(c.lookDoneSeconds);
        const eng::Vector3 target = at.transform().position();
        EXPECT_NEAR(glm::dot(view.forward(), glm::normalize(target - view.position())), 1.f, 1e-3f)
            << "the view looks down at the point";
        // The activity gets five more seconds to play on before the next case uses the same
        // player.
        tw.StepSeconds(5.f);
    }
}

}  // namespace
}  // namespace game::test
