/*
 * Drives the HUD widgets as a scene would: objects are built in a TestWorld, events are raised or
 * widget methods called, simulated time is stepped, and active flags, text, fill and scale are
 * read back. Widgets that need their references on waking sit under an inactive root until these
 * are set. Prompt, crosshair and process bar are reached through the static channels of
 * EventManager, while the pointer button and the urgency meter are called directly. The urgency
 * tests extend the common fixture with a meter, its fill image and a short depletion time.
 */
#include <gtest/gtest.h>

#include "engine/backend/EngineTypes.h"
#include "engine/core/World.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/ButtonPointerDownListener.h"
#include "game/framework/CrosshairManager.h"
#include "game/framework/EventManager.h"
#include "game/framework/HudWidgetTypes.h"
#include "game/framework/PromptManager.h"
#include "game/framework/UIProcessBar.h"
#include "game/framework/UrgencyUI.h"
#include "tests/support/TestWorld.h"

namespace game::test {
namespace {

class HudWidgetsTest : public ::testing::Test {
public:
    HudWidgetsTest() {
        eng::RegisterEngineTypes();
        RegisterHudWidgetTypes();
    }
    eng::SceneObject* Make(const std::string& name, eng::SceneObject* parent = nullptr) {
        return tw.world().CreateObject(name, parent ? &parent->transform() : nullptr);
    }
    eng::test::TestWorld tw;
};

TEST_F(HudWidgetsTest, Prompt_StartsHiddenAndANewNameReplacesTheShownOne) {
    eng::SceneObject* root = Make("Prompt");
    // The root stays inactive until panel and text are assigned, so the prompt wakes with both.
    // The panel's own flag is still true at that point, so the false expected after activation
    // must come from the prompt, not from the hidden root.
    root->SetActive(false);
    eng::SceneObject* panel = Make("Panel", root);
    auto* text = panel->AddComponent<eng::Text>();
    auto* prompt = root->AddComponent<PromptManager>();
    prompt->promptPanel = panel;
    prompt->promptText = text;
    root->SetActive(true);
    EXPECT_FALSE(panel->activeSelf());

    // No hide is raised between the two names: the second must overwrite the first, and a single
    // hide must still close the panel.
    EventManager::Interactions::ShowItemName.Raise("Mug");
    EventManager::Interactions::ShowItemName.Raise("Book");
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(text->text(), "Book");
    EventManager::Interactions::HideItemName.Raise();
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(HudWidgetsTest, Crosshair_ShowsExactlyOneForm) {
    eng::SceneObject* root = Make("Crosshair");
    auto* cross = root->AddComponent<CrosshairManager>();
    cross->defaultCrosshair = Make("Default", root);
    cross->highlightCrosshair = Make("Highlight", root);
    // The sequence covers both switches and a repeated true, which a widget that merely toggled
    // would get wrong.
    for (bool highlighted : {true, false, true, true}) {
        EventManager::Interactions::HighlightCrossHair.Raise(highlighted);
        EXPECT_EQ(cross->highlightCrosshair->activeSelf(), highlighted);
        EXPECT_EQ(cross->defaultCrosshair->activeSelf(), !highlighted);
    }
}

TEST_F(HudWidgetsTest, ProcessBar_RestartsFromZeroAtTheNewPlaceAndButtonsReturnAfterTheLastFill) {
    int hidden = 0, shown = 0;
    EventManager::UI::HideBottomButtons.Attach(this, [&] { ++hidden; });
    EventManager::UI::ShowBottomButtons.Attach(this, [&] { ++shown; });
    eng::SceneObject* cam = Make("Camera");
    cam->transform().SetPosition({0.f, 2.f, -5.f});
    eng::SceneObject* root = Make("ProcessBar");
    root->SetActive(false);
    eng::SceneObject* bar = Make("Bar", root);
    auto* fill = bar->AddComponent<eng::Image>();
    auto* process = root->AddComponent<UIProcessBar>();
    process->processBar = bar;
    process->fillBar = fill;
    root->SetActive(true);
    process->mainCam = &cam->transform();
    // Hidden by hand so that the raise below has to be what shows it.
    bar->SetActive(false);

    EventManager::UI::ShowProcessUI.Raise({1.f, 0.f, 0.f}, 2.f);
    EXPECT_TRUE(bar->activeSelf());
    // One second of a two-second fill would be 0.5 if linear; asking only for more than 0.2 also
    // admits a curve that starts slowly.
    tw.StepSeconds(1.f);
    EXPECT_GT(fill->fillAmount(), 0.2f);

    // Raised in the middle of the first fill. The amount must drop to 0 before any frame runs, and
    // the root must stand 0.4 above the given point: y = 1 becomes 1.4.
    EventManager::UI::ShowProcessUI.Raise({4.f, 1.f, 0.f}, 2.f);
    EXPECT_EQ(fill->fillAmount(), 0.f);
    EXPECT_LT(glm::distance(root->transform().position(), eng::Vector3{4.f, 1.4f, 0.f}), 1e-4f);
    const eng::Vector3 toCam = glm::normalize(cam->transform().position() - root->transform().position());
    // Both vectors have unit length, so a dot product above 0.999 means they are less than about
    // 2.6 degrees apart.
    EXPECT_GT(glm::dot(root->transform().forward(), toCam), 0.999f) << "faces the camera";

    // Now 2.5 s after the first show but only 1.5 s after the second: a first fill still running
    // would have finished and brought the buttons back.
    tw.StepSeconds(1.5f);
    EXPECT_EQ(shown, 0) << "the first fill was replaced, not finished";
    EXPECT_TRUE(bar->activeSelf());
    // 1.5 + 0.6 = 2.1 s passes the second fill's end. Each show hid the buttons, giving two, but
    // only the finished fill shows them again.
    tw.StepSeconds(0.6f);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(hidden, 2);
    EXPECT_FALSE(bar->activeSelf());
    EXPECT_FLOAT_EQ(fill->fillAmount(), 1.f);
}

TEST_F(HudWidgetsTest, PointerDownButton_FiresOnThePress) {
    auto* button = Make("Interact")->AddComponent<ButtonPointerDownListener>();
    int pressed = 0;
    button->onPointerDown.AddListener([&] { ++pressed; });
    eng::PointerEventData press;
    // No release or click follows, so the count can only come from the press.
    button->OnPointerDown(press);
    EXPECT_EQ(pressed, 1);
}

// The UrgencyUI is a plain member, not a component, and gets its references in the constructor. As
// a member of the derived fixture it is destroyed before the world that owns the meter and image
// it points to.
class UrgencyTest : public HudWidgetsTest {
public:
    UrgencyTest() {
        meter = Make("Meter");
        fill = Make("Fill", meter)->AddComponent<eng::Image>();
        urgency.parentObj = meter;
        urgency.fillImg = fill;
        urgency.depletionDuration = 4.f;
        meter->SetActive(false);
    }
    float Scale() const { return meter->transform().localScale().x; }

    eng::SceneObject* meter;
    eng::Image* fill;
    UrgencyUI urgency;
};

TEST_F(UrgencyTest, Drain_ShakesOnceBelowHalfAndHidesWhenEmpty) {
    urgency.ShowUrgency();
    EXPECT_TRUE(meter->activeSelf());
    tw.StepSeconds(0.5f);
    EXPECT_NEAR(Scale(), 1.f, 1e-3f);
    // Counted from the end of the 0.5 s growth, 1.8 of 4 s leaves 0.55 of the fill and 2.2 s
    // leaves 0.45, so the half mark falls between the two checks.
    tw.StepSeconds(1.8f);
    EXPECT_FALSE(urgency.isShaking()) << "still above half";
    tw.StepSeconds(0.4f);
    EXPECT_TRUE(urgency.isShaking());
    // A shake restarted every frame would pin the scale at 1.
    float biggest = 0.f;
    // The peak over 24 frames is kept because a single reading could land on any phase of the
    // shake.
    for (int i = 0; i < 24; ++i) {
        tw.Step();
        biggest = std::max(biggest, Scale());
    }
    EXPECT_GT(biggest, 1.15f);

    // 2.2 s of drain, the 24 frames and 2 s more exceed the 4 s duration. Hiding also sets the
    // fill back to 1, so the next show starts full.
    tw.StepSeconds(2.f);
    EXPECT_FALSE(meter->activeSelf()) << "drained and hidden";
    EXPECT_FLOAT_EQ(fill->fillAmount(), 1.f);
    EXPECT_FALSE(urgency.isShaking());

    urgency.ShowUrgency();
    tw.StepSeconds(0.5f);
    EXPECT_NEAR(Scale(), 1.f, 1e-3f) << "a second show grows back to full size";
}

TEST_F(UrgencyTest, FoodEaten_RefillsInHalfASecondThenHides) {
    urgency.ShowUrgency();
    // Half a second to grow, then 2.5 of 4 s drained, leaves about 0.375. The assertion stops the
    // test if the meter is not low enough for the refill to mean anything.
    tw.StepSeconds(0.5f + 2.5f);
    ASSERT_LT(fill->fillAmount(), 0.5f);
    urgency.OnFoodEaten();
    // Just over the half second the refill may take; the meter is then given another 0.6 s to go
    // away.
    tw.StepSeconds(0.55f);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 1.f);
    tw.StepSeconds(0.6f);
    EXPECT_FALSE(meter->activeSelf());
    EXPECT_FLOAT_EQ(fill->fillAmount(), 1.f) << "full for the next show";

    urgency.ShowUrgency();
    tw.StepSeconds(0.5f);
    EXPECT_NEAR(Scale(), 1.f, 1e-3f) << "a meter hidden before it shook still comes back at full size";
}

}  // namespace
}  // namespace game::test
