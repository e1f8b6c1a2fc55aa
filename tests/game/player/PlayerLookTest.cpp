#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "game/framework/EventManager.h"
#include "game/framework/PlayerReferenceManager.h"
#include "game/player/PlayerLook.h"
#include "tests/game/player/PlayerTestSupport.h"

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
    eng::Camera* camera = body->gameObject().GetComponent<PlayerReferenceManager>()->mainCamera.Get();
    ASSERT_NE(camera, nullptr);
    eng::Transform& view = camera->transform();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EventManager::InputEvents::EnableInput.Raise();
        tw.Step();
        const eng::Vector3 side = body->transform().right() * (c.inputTaken ? 1.f : -1.f);
        const eng::Vector3 target =
            view.position() + body->transform().forward() * 1.5f + side - eng::Vector3{0.f, 1.2f, 0.f};
        if (c.inputTaken) EventManager::InputEvents::DisableInput.Raise();
        bool done = false;
        PlayerLook::LookAtTarget(target, 0.2f, [&done] { done = true; });
        tw.StepSeconds(1.1f);
        EXPECT_TRUE(done);
        const auto onTarget = [&] {
            return glm::dot(view.forward(), glm::normalize(target - view.position()));
        };
        EXPECT_NEAR(onTarget(), 1.f, 1e-3f) << "the view looks down at the point";
        EventManager::InputEvents::EnableInput.Raise();
        tw.StepSeconds(0.5f);
        EXPECT_NEAR(onTarget(), 1.f, 1e-3f) << "the look goes on from the new pitch";
    }
}

}  // namespace
}  // namespace game::test
