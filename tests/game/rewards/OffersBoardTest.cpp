/*
 * Checks which panel the offers board opens each time it is used, and which offers it passes over.
 * The fixture builds a rotation, a task list and a board in a test world and answers the
 * open-panel event itself, so a test reads the sequence of panels from `opened`. Whether an outfit
 * can still be won comes from the locked ids of the base fixture, and the day comes from a saved
 * preference, so both must be set before the board is used.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/World.h"
#include "game/framework/UserPrefs.h"
#include "game/rewards/OffersBoard.h"
#include "game/rewards/PopUpRotation.h"
#include "game/rewards/QuickTask.h"
#include "tests/game/rewards/OfferTestSupport.h"

namespace game::test {
namespace {

/// The board with a rotation holding two outfits and a quick-task list; the panels it asks for are
/// recorded and not made.
class OffersBoardTest : public OfferFixture {
protected:
    OffersBoardTest() {
        EventManager::UI::OpenPanel.Attach(this,
                                           [this](UIPanels panel, CanvasType canvas) -> eng::SceneObject* {
                                               EXPECT_EQ(canvas, CanvasType::Overlay);
                                               opened.push_back(panel);
                                               return nullptr;
                                           });
        rotation = tw.world().CreateObject("PopUpManager")->AddComponent<PopUpRotation>();
        // The outfits carry the ids Item1 and Item2, so LockFirst(1) leaves one still to win and
        // an empty locked set means both are owned.
        for (const PopupOfferItem& offer : Offers(2))
            rotation->outfits.push_back({offer.data, "", ""});
        auto tasks = std::make_shared<QuickTaskList>();
        QuickTask late;
        late.unlockLevel = 3;
        late.type = PowerupType::Dartboard;
        tasks->tasks.push_back(late);
        board = tw.world().CreateObject("OffersBoard")->AddComponent<OffersBoard>();
        board->rotation = eng::Ref<PopUpRotation>(rotation);
        board->quickTasks = tasks;
    }
    // The event outlives the fixture, so a handler that captures `this` has to be detached with
    // it.
    ~OffersBoardTest() override { EventManager::UI::OpenPanel.DetachOwner(this); }

    PopUpRotation* rotation = nullptr;
    OffersBoard* board = nullptr;
    std::vector<UIPanels> opened;
};

TEST_F(OffersBoardTest, EachUseOpensTheNextOfferThatHasSomethingToGive) {
    using P = UIPanels;
    struct Case {
        const char* name;
        bool outfitLocked;
        int savedDayIndex;  // the quick task unlocks on day 3, saved index 2
        std::vector<UIPanels> panels;
    } cases[] = {
        {"all three",
         true,
         2,
         {P::UI_Popup_SpecialOutfits, P::UI_Popup_QuickTask, P::UI_RelaxPanel, P::UI_Popup_SpecialOutfits}},
        {"every outfit owned",
         false,
         2,
         {P::UI_Popup_QuickTask, P::UI_RelaxPanel, P::UI_Popup_QuickTask, P::UI_RelaxPanel}},
        {"no task for the day yet",
         true,
         1,
         {P::UI_Popup_SpecialOutfits, P::UI_RelaxPanel, P::UI_Popup_SpecialOutfits, P::UI_RelaxPanel}},
        {"neither", false, 0, {P::UI_RelaxPanel, P::UI_RelaxPanel, P::UI_RelaxPanel, P::UI_RelaxPanel}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.outfitLocked)
            LockFirst(1);
        else
            locked.clear();
        UserPrefs::SetValue("CurrentDay", c.savedDayIndex);
        // One board serves all the cases, so its position is put back to the first slot; otherwise
        // a case would start where the last one stopped.
        board->_next = 0;
        opened.clear();
        // Four uses are one more than the three kinds of offer, so the wrap back to the start is
        // covered too.
        for (size_t i = 0; i < c.panels.size(); ++i)
            board->IdleInteraction(nullptr);
        EXPECT_EQ(opened, c.panels);
    }
}

TEST_F(OffersBoardTest, WithoutItsRotationTheOutfitsArePassedOver) {
    // Both outfits are locked below, so the empty reference is the only reason left for refusing
    // them.
    board->rotation = {};
    LockFirst(2);
    EXPECT_FALSE(board->CanOpen(OffersBoard::Offer::Outfits));
    EXPECT_EQ(board->OpenNext(), std::optional<OffersBoard::Offer>(OffersBoard::Offer::Relax));
}

}  // namespace
}  // namespace game::test
