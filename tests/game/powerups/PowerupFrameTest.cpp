/*
 * Tests a frame object that takes parts of the normal game away for a powerup and later gives them
 * back. Each case picks its steps, calls TakeOut and Restore, and compares the events raised with
 * an expected list, order included. A recorder attached to the static events collects the entries;
 * hands, popups and the camera are checked by their state instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/powerups/PowerupFrame.h"
#include "game/progression/BaseStateMachine.h"
#include "tests/game/powerups/WhackAToyTestSupport.h"

namespace game::test {
namespace {

using E = EventManager;

/// The take-out and hand-back entries in the order they were raised.
struct FrameLog {
    std::vector<std::string> seen;
    // Each handler holds this and writes to seen, so a log has to stay where it was built and must
    // not be copied or moved while attached.
    FrameLog() {
        E::InputEvents::DisableInput.Attach(this, [this] { seen.push_back("DisableInput"); });
        E::InputEvents::EnableInput.Attach(this, [this] { seen.push_back("EnableInput"); });
        E::UI::HideHUD.Attach(this, [this] { seen.push_back("HideHUD"); });
        E::UI::ShowHUD.Attach(this, [this] { seen.push_back("ShowHUD"); });
        E::UI::HideCanvas.Attach(this, [this](CanvasType c) { seen.push_back("HideCanvas " + ToString(c)); });
        E::UI::ShowCanvas.Attach(this, [this](CanvasType c) { seen.push_back("ShowCanvas " + ToString(c)); });
        E::Tasks::DisableReminder.Attach(this, [this] { seen.push_back("DisableReminder"); });
        E::Tasks::EnableReminder.Attach(this, [this] { seen.push_back("EnableReminder"); });
        BaseStateMachine::DisableMovement.Attach(
            this, [this](TaskCharacter c) { seen.push_back("Freeze " + ToString(c)); });
        BaseStateMachine::EnableMovement.Attach(
            this, [this](TaskCharacter c) { seen.push_back("Free " + ToString(c)); });
    }
    ~FrameLog() {
        E::InputEvents::DisableInput.DetachOwner(this);
        E::InputEvents::EnableInput.DetachOwner(this);
        E::UI::HideHUD.DetachOwner(this);
        E::UI::ShowHUD.DetachOwner(this);
        E::UI::HideCanvas.DetachOwner(this);
        E::UI::ShowCanvas.DetachOwner(this);
        E::Tasks::DisableReminder.DetachOwner(this);
        E::Tasks::EnableReminder.DetachOwner(this);
        BaseStateMachine::DisableMovement.DetachOwner(this);
        BaseStateMachine::EnableMovement.DetachOwner(this);
    }
};

TEST_F(WhackAToyTest, Frame_GivesBackExactlyWhatItTookOnce) {
    struct Case {
        const char* name;
        PowerupFrame::Steps steps;
        std::vector<std::string> taken, given;
    };
    // Both lists are compared in order. Giving back follows the same order as taking out, not the
    // reverse: the HUD comes before the input both times, and the family before the reminders.
    const std::vector<Case> cases = {
        {"input and HUD",
         {.input = true, .hud = true},
         {"HideHUD", "DisableInput"},
         {"ShowHUD", "EnableInput"}},
        {"both canvases",
         {.screenCanvas = true, .overlayCanvas = true},
         {"HideCanvas ScreenSpace", "HideCanvas Overlay"},
         {"ShowCanvas ScreenSpace", "ShowCanvas Overlay"}},
        {"family and reminders",
         {.family = true, .reminders = true},
         {"Freeze Dad", "Freeze Son", "Freeze Daughter", "DisableReminder"},
         {"Free Dad", "Free Son", "Free Daughter", "EnableReminder"}},
    };
    for (const Case& c : cases) {
        // A fresh log for each case keeps entries from leaking into the next one. It is declared
        // before the frame and so destroyed after it.
        FrameLog log;
        PowerupFrame frame(c.steps);
        frame.Restore();
        EXPECT_TRUE(log.seen.empty()) << c.name << ": nothing taken, nothing given";
        frame.TakeOut();
        // The second call must add nothing; a repeated take-out would otherwise show up as doubled
        // entries. The repeated Restore below checks the same for giving back.
        frame.TakeOut();
        EXPECT_EQ(log.seen, c.taken) << c.name;
        log.seen.clear();
        frame.Restore();
        frame.Restore();
        EXPECT_EQ(log.seen, c.given) << c.name;
    }
}

TEST_F(WhackAToyTest, Frame_PopupsHandsAndTheMovedCameraComeBack) {
    PowerupFrame frame({.hands = true, .popups = true});
    eng::SceneObject* view = world().CreateObject("Viewpoint");
    view->transform().SetPosition({3.f, 2.f, 1.f});
    // A copy taken before the move, as the camera's own position changes to (3, 2, 1) in between.
    const eng::Vector3 before = playerCamera->transform().position();
    frame.TakeOut();
    frame.MoveCamera(view->transform());
    EXPECT_FALSE(hands->activeSelf());
    EXPECT_TRUE(PopUpManager::PopUpDisabled());
    EXPECT_EQ(playerCamera->transform().position(), view->transform().position());
    frame.Restore();
    EXPECT_TRUE(hands->activeSelf());
    EXPECT_FALSE(PopUpManager::PopUpDisabled());
    EXPECT_EQ(playerCamera->transform().position(), before);
}

}  // namespace
}  // namespace game::test
