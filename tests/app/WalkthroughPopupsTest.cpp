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

/// Two of the popups the walkthrough meets at once: Mom's emergency offer and the special deals, each
/// with the button a player who wants to go on playing presses.
struct WalkthroughPopupsTest : ::testing::Test {
    WalkthroughPopupsTest() {
        eng::RegisterEngineTypes();
        eng::Screen::SetResolution(1080, 1920);
        eng::World& w = tw.world();
        eng::SceneObject* canvas = w.CreateObject("OverlayCanvas");
        eng::SceneObject* safe = Ui("SafeArea", *canvas);
        emergency = Ui("UI_EmergencyTaskPopUp", *safe);
        giveUp = Ui("GiveUpBtn", *Ui("Popup", *emergency));
        deals = Ui("UI_Popup_SpecialDeals", *safe);
        close = Ui("CloseBtn", *Ui("Popup", *deals));
    }

    eng::SceneObject* Ui(const char* name, eng::SceneObject& parent) {
        eng::SceneObject* o = tw.world().CreateObject(name, &parent.transform());
        eng::RectTransform::Ensure(*o).Set(eng::Vector2{0.5f}, eng::Vector2{0.5f}, {0, 0}, {200, 100},
                                           eng::Vector2{0.5f});
        return o;
    }

    eng::test::TestWorld tw;
    eng::SceneObject *emergency = nullptr, *giveUp = nullptr, *deals = nullptr, *close = nullptr;
};

TEST_F(WalkthroughPopupsTest, TheFirstOpenPopupIsAnsweredOnceItsButtonIsUp) {
    struct Case {
        bool emergencyOpen, giveUpShown, dealsOpen, closeShown;
        const char* pressed;
    };
    const std::string root = "OverlayCanvas/SafeArea/";
    for (const Case& c : {
             Case{false, false, true, true, "UI_Popup_SpecialDeals/Popup/CloseBtn"},
             // The game's modal offer comes first, whatever else is open.
             Case{true, true, true, true, "UI_EmergencyTaskPopUp/Popup/GiveUpBtn"},
             // Still animating in: nothing to press yet, and nothing behind it is answered meanwhile.
             Case{true, false, true, true, ""},
             Case{false, false, true, false, ""},
             Case{false, false, false, false, ""},
         }) {
        emergency->SetActive(c.emergencyOpen);
        giveUp->SetActive(c.giveUpShown);
        deals->SetActive(c.dealsOpen);
        close->SetActive(c.closeShown);
        eng::PointerSimulator input(tw.world());
        const std::string expected = *c.pressed ? root + c.pressed : std::string();
        EXPECT_EQ(AnswerPopup(tw.world(), input), expected)
            << "emergency " << c.emergencyOpen << c.giveUpShown << ", deals " << c.dealsOpen << c.closeShown;
    }
}

}  // namespace
}  // namespace app
