#include <gtest/gtest.h>

#include <string>

#include "app/setup/WalkthroughPopups.h"
#include "engine/backend/EngineTypes.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/PointerSimulator.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TestWorld.h"

namespace app {
namespace {

/// The fridge game as the walkthrough meets it: Stop on its screen, and the results with their own
/// close button, shown only once the game is stopped.
struct WalkthroughPopupsTest : ::testing::Test {
    WalkthroughPopupsTest() {
        eng::RegisterEngineTypes();
        eng::Screen::SetResolution(1080, 1920);
        eng::World& w = tw.world();
        eng::SceneObject* canvas = w.CreateObject("ScreenSpaceCanvas");
        eng::SceneObject* safe = Ui("SafeArea", *canvas);
        panel = Ui("UI_FridgeRestocking", *safe);
        stop = Ui("StopBtn", *panel);
        results = Ui("Results", *panel);
        Ui("CloseBtn", *results);
    }

    eng::SceneObject* Ui(const char* name, eng::SceneObject& parent) {
        eng::SceneObject* o = tw.world().CreateObject(name, &parent.transform());
        eng::RectTransform::Ensure(*o).Set(eng::Vector2{0.5f}, eng::Vector2{0.5f}, {0, 0}, {200, 100},
                                           eng::Vector2{0.5f});
        return o;
    }

    eng::test::TestWorld tw;
    eng::SceneObject* panel = nullptr;
    eng::SceneObject* stop = nullptr;
    eng::SceneObject* results = nullptr;
};

TEST_F(WalkthroughPopupsTest, FridgeGame_StoppedFirstThenItsResultsClosed) {
    struct Case {
        bool stopShown;
        bool resultsShown;
        const char* pressed;
    };
    const std::string root = "ScreenSpaceCanvas/SafeArea/UI_FridgeRestocking/";
    for (const Case& c : {
             Case{true, false, "StopBtn"},
             // Stop stays on the screen under the results: pressing it again would never close them.
             Case{true, true, "Results/CloseBtn"},
             Case{false, true, "Results/CloseBtn"},
             // Still coming in: nothing to press yet, and nothing else is answered meanwhile.
             Case{false, false, ""},
         }) {
        stop->SetActive(c.stopShown);
        results->SetActive(c.resultsShown);
        eng::PointerSimulator input(tw.world());
        const std::string expected = *c.pressed ? root + c.pressed : std::string();
        EXPECT_EQ(AnswerPopup(tw.world(), input), expected)
            << "stop " << c.stopShown << ", results " << c.resultsShown;
    }
}

}  // namespace
}  // namespace app
