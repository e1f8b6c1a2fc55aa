/*
 * Moves a player towards and away from a character's emergency bubble and checks when the icon
 * shows, swells and disappears. The fixture builds both in one world; the test switches the bubble
 * on with ActivateUI and lets time pass before each look.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "game/progression/EmergencyTaskBubble.h"
#include "game/progression/EmergencyTypes.h"
#include "tests/game/PlayerFixture.h"
#include "tests/game/interaction/InteractionTestSupport.h"
#include "tests/game/progression/TaskTestSupport.h"

namespace game::test {
namespace {

/// A character's bubble and a player whose camera it faces.
class EmergencyTaskBubbleTest : public InteractionTest {
public:
    EmergencyTaskBubbleTest() {
        RegisterEmergencyTypes();
        player = &PlayerFixture::Build(world(), {.eyeHeight = 0.f, .hands = false}).root->transform();
        eng::SceneObject* who = world().CreateObject("Mom", nullptr);
        // Inactive until the icon is assigned, so the bubble doesn't wake up without it.
        who->SetActive(false);
        iconObject = world().CreateObject("EmergencyBubble", &who->transform());
        iconObject->SetActive(false);
        bubble = who->AddComponent<EmergencyTaskBubble>();
        bubble->icon = &iconObject->transform();
        who->transform().SetPosition({0.f, 0.f, 3.f});
        who->SetActive(true);
        tw.Step();
    }

    eng::Transform* player = nullptr;
    eng::SceneObject* iconObject = nullptr;
    EmergencyTaskBubble* bubble = nullptr;
};

TEST_F(EmergencyTaskBubbleTest, ShowsOnlyNearThePlayerAndHidesWhenAnEmergencyStarts) {
    EXPECT_FALSE(iconObject->activeSelf()) << "hidden until a character shows it";
    bubble->ActivateUI();
    // The character stands at z 3, so -1.9 is 4.9 away and shows the icon, while -2.1 is 5.1 away
    // and hides it. The last case checks that coming back shows it again.
    struct Case {
        float z;
        bool shown;
    } cases[] = {{0.f, true}, {-1.9f, true}, {-2.1f, false}, {-10.f, false}, {1.f, true}};
    for (const Case& c : cases) {
        player->SetPosition({0.f, 0.f, c.z});
        tw.StepSeconds(0.25f);
        EXPECT_EQ(iconObject->activeSelf(), c.shown) << "player at z " << c.z;
    }
    tw.StepSeconds(3.5f);
    EXPECT_GT(iconObject->transform().localScale().x, 1.01f) << "it swells after its pause";
    EventManager::Tasks::ActivateTaskAsEmergency.Raise(MakeTask({}));
    EXPECT_FALSE(bubble->isActive());
    tw.StepSeconds(1.f);
    EXPECT_FALSE(iconObject->activeSelf()) << "and stays hidden";
    // The swelling must not leave the hidden icon enlarged.
    EXPECT_FLOAT_EQ(iconObject->transform().localScale().x, 1.f);
}

}  // namespace
}  // namespace game::test
