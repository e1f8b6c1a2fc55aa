/*
 * Plays short scenario scripts against a small UI world and checks their effect on the button, the
 * label and the stick. The fixture builds the scene, and its Run helper loads a script and
 * alternates script steps with world frames until the script finishes or fails. Tests then read
 * the returned status, the saved failure text and the click count.
 */
#include <gtest/gtest.h>

#include "engine/backend/EngineTypes.h"
#include "engine/backend/ScenarioScript.h"
#include "engine/backend/SimulatedInput.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputState.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/TestWorld.h"

namespace eng {
namespace {

using Status = ScenarioScript::Status;

/// A canvas with one button whose label counts its clicks, and a probe of the stick.
struct ScenarioInputTest : ::testing::Test {
    ScenarioInputTest() {
        RegisterEngineTypes();
        SimulatedInput::RegisterScenarioCommands();
        Screen::SetResolution(1080, 1920);
        tw.world().CreateObject("EventSystem")->AddComponent<EventSystem>();
        SceneObject* canvas = tw.world().CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<GraphicRaycaster>();
        SceneObject* button = tw.world().CreateObject("Button", &canvas->transform());
        RectTransform::Ensure(*button).Set(Vector2{0.5f}, Vector2{0.5f}, {0, 0}, {300, 120}, Vector2{0.5f});
        button->AddComponent<Image>();
        auto* b = button->AddComponent<Button>();
        SceneObject* label = tw.world().CreateObject("Label", &button->transform());
        RectTransform::Ensure(*label);
        Text* text = label->AddComponent<Text>();
        text->SetText("clicked 0");
        // The count goes up before the label is written, so the first click turns "clicked 0" into
        // "clicked 1".
        b->onClick.AddListener([this, text] { text->SetText("clicked " + std::to_string(++clicks)); });
    }
    // The input state is a singleton that outlives the fixture, so a stick or key still held here
    // would reach the next test.
    ~ScenarioInputTest() override { InputState::Instance().Reset(); }

    // Gives up after 1200 frames and returns Running, which fails a check for Done or Failed
    // instead of hanging. The script steps before the world, so each frame sees the input just
    // set; once the script ends, the world is not advanced again.
    Status Run(const std::string& text) {
        ScenarioScript script;
        std::string error;
        EXPECT_TRUE(script.LoadText(text, "s.txt", error)) << error;
        Status s = Status::Running;
        for (int i = 0; i < 1200 && s == Status::Running; ++i) {
            s = script.Step(tw.world(), tw.frameSeconds);
            if (s == Status::Running) {
                if (i == 0) tw.input();
                tw.Step();
            }
        }
        // Copied into the fixture because the script is gone when Run returns.
        failure = script.failure();
        return s;
    }

    test::TestWorld tw;
    int clicks = 0;
    std::string failure;
};

TEST_F(ScenarioInputTest, Press_ClicksTheButtonAtItsPathAndExpectTextReadsIt) {
    EXPECT_EQ(Run("press Canvas/Button\nexpect-text Canvas/Button/Label ^clicked 1$\nexpect-active "
                  "Canvas/Button true\n"),
              Status::Done)
        << failure;
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScenarioInputTest, Failures_NameTheLineAndWhatWasFound) {
    struct Case {
        const char* script;
        const char* failure;
    };
    // The cases share one world, and none of them clicks the button, so the label still reads
    // "clicked 0" when "clicked 5" is expected.
    for (const Case& c :
         {Case{"press Canvas/Nothing\n", "s.txt:1: press"},
          Case{"expect-text Canvas/Button/Label clicked 5\n", "which does not match"},
          Case{"expect-active Canvas/Button false\n", "is active"},
          Case{"axis 1 fast 1\n", "is not a number"}, Case{"key NoSuchKey\n", "s.txt:1: key"}}) {
        EXPECT_EQ(Run(c.script), Status::Failed) << c.script;
        EXPECT_NE(failure.find(c.failure), std::string::npos) << failure;
    }
}

TEST_F(ScenarioInputTest, Axis_HoldsTheStickForItsSeconds) {
    float seen = 0.f;
    int frames = 0;
    struct Probe : Behaviour {
        float* seen;
        int* frames;
        void Update() override {
            if (Input::GetAxisRaw("Vertical") > 0.5f) {
                *seen = Input::GetAxisRaw("Vertical");
                (*frames)++;
            }
        }
    };
    // The probe writes through pointers to this test's locals, so both must be set before Run
    // steps the first frame.
    auto* p = tw.world().CreateObject("Probe")->AddComponent<Probe>();
    p->seen = &seen;
    p->frames = &frames;
    EXPECT_EQ(Run("axis 0 1 0.5\n"), Status::Done) << failure;
    EXPECT_FLOAT_EQ(seen, 1.f);
    // Half a second at 60 frames a second is 30 frames; the margin of 2 allows for the frames at
    // either end of the hold.
    EXPECT_NEAR(frames, 30, 2);
}

}  // namespace
}  // namespace eng
