/*
 * Plays the fridge minigame on its level template: trays are opened by tapping, and holding the
 * matching crate moves items into the open tray. Grant raises the start event and must come first,
 * since it finds the panel; Tap and Hold then imitate the pointer and advance the clock. Filling
 * trays drives the sounds, coins, fill bar and stars that the tests check. Tray and crate share an
 * index, and only the crate of the open tray is enabled, so tests work through them in pairs.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioTypes.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Text.h"
#include "game/framework/Toast.h"
#include "game/powerups/FridgeRestoking.h"
#include "game/powerups/ItemBasket.h"
#include "game/powerups/StockBasket.h"
#include "game/powerups/UI_FridgeRestocking.h"
#include "tests/game/powerups/TimingGamesTestSupport.h"

namespace game::test {
namespace {

/// The fridge game as the kitchen carries it (the shipped template: milk, juice and cheese trays of four
/// slots over crates of six), with no door, so the panel opens as soon as the game starts.
class FridgeRestockingTest : public TimingGameTest {
public:
    FridgeRestockingTest() {
        // Registered before the template is instantiated, so that its audio components can be
        // created.
        eng::RegisterAudioTypes();
        station = BuildStation(PowerupType::FridgeRestoking);
        eng::SceneObject* root = eng::Resources::Instantiate("Level/FridgeRestocking");
        game = root->GetComponent<FridgeRestoking>();
        // Keeps only the pitch of each sound. PlaySound is static and the handler captures this,
        // hence the detach in the destructor.
        FridgeRestoking::PlaySound.Attach(
            this, [this](std::shared_ptr<eng::AudioClip>, float p) { pitches.push_back(p); });
        tw.Step();
    }
    ~FridgeRestockingTest() override { FridgeRestoking::PlaySound.DetachOwner(this); }

    // No time passes here: the panel has to be open by the time the event returns.
    void Grant() {
        EventManager::Powerups::OnPowerupStart.Raise(PowerupType::FridgeRestoking);
        panel = panels.empty() ? nullptr : panels.back()->GetComponent<UI_FridgeRestocking>();
        ASSERT_NE(panel, nullptr);
    }
    ItemBasket& Tray(int i) { return *game->baskets[i]; }
    StockBasket& Crate(int i) { return *game->stocks[i].basket; }
    void Tap(int tray) {
        eng::PointerEventData e;
        Tray(tray).OnPointerClick(e);
        // The wait lets the tray, camera and crate row finish moving before anything is checked or
        // pressed.
        tw.StepSeconds(0.6f);
    }
    // Items move while the clock runs between press and release, so the hold time decides how many
    // go across. Releasing ends the press even if the tray is not full.
    void Hold(StockBasket& crate, float seconds) {
        eng::PointerEventData e;
        crate.OnPointerDown(e);
        tw.StepSeconds(seconds);
        crate.OnPointerUp(e);
    }
    // A toast that has faded to alpha 0 may still carry its old text, so it counts as no toast and
    // gives an empty string.
    std::string ToastText() {
        Toast* t = Toast::current();
        return t && t->toast_Text && t->_canvasGroupToast && t->_canvasGroupToast->alpha > 0.f
                   ? t->toast_Text->text()
                   : "";
    }
    int StarsShown() const {
        int n = 0;
        for (const eng::Ref<eng::SceneObject>& s : panel->stars)
            n += Shown(s) ? 1 : 0;
        return n;
    }

    InteractableItem* station = nullptr;
    FridgeRestoking* game = nullptr;
    UI_FridgeRestocking* panel = nullptr;
    std::vector<float> pitches;
};

TEST_F(FridgeRestockingTest, TappingTraysOpensOneAtATimeAndAimsTheCameraAndTheCrates) {
    Grant();
    const eng::Transform& cam = game->gameCamera->transform();
    const eng::Transform& row = *game->stockParent;
    struct Case {
        const char* what;
        int tap;
        int open;  // -1: none
    };
    // The rows share one game, so each depends on the tray left open by the row before. The third
    // taps the open tray, which closes it and leaves none open.
    const Case cases[] = {
        {"a tray with none open", 1, 1},
        {"another tray", 2, 2},
        {"the open tray again", 2, -1},
        {"the first tray", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The count of sounds keeps growing, so it is read before the tap and only the difference
        // is checked.
        const int swooshes = Played(SoundEffect::Swoosh);
        Tap(c.tap);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Tray(i).isOpen, i == c.open);
        EXPECT_EQ(game->GetSelectedBasket(), c.open < 0 ? nullptr : &Tray(c.open));
        // Switching trays slides the old one shut under the new one's single swoosh.
        EXPECT_EQ(Played(SoundEffect::Swoosh) - swooshes, 1);
        EXPECT_EQ(panel->closeShelf->gameObject().activeSelf(), c.open >= 0);
        if (c.open < 0) {
            // With no tray open, the camera is back at its starting place and the crate row is
            // down at -0.5.
            EXPECT_NEAR(glm::distance(cam.localPosition(), game->cameraPos), 0.f, 1e-3f);
            EXPECT_NEAR(row.localPosition().y, -0.5f, 1e-3f);
            continue;
        }
        EXPECT_NEAR(glm::distance(cam.localPosition(), Tray(c.open).openPos() + game->camOffset), 0.f, 1e-3f);
        EXPECT_NEAR(row.localPosition().y, -0.2f, 1e-3f);
        // The row slides sideways to bring the matching crate under the open tray: tray 2 puts it
        // at 2 * -0.154 = -0.308.
        EXPECT_NEAR(row.localPosition().x, c.open * -0.154f, 1e-3f);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Crate(i).isEnabled, i == c.open);
    }
}

TEST_F(FridgeRestockingTest, PressingACrateMovesOneItemEachTenthOfASecondUntilTheTrayIsFull) {
    Grant();
    // Nothing open: no crate is selected, so a press does nothing at all.
    Hold(Crate(0), 0.5f);
    EXPECT_EQ(Tray(0).FilledSlots(), 0);
    EXPECT_EQ(Crate(0).items.size(), 6u);

    Tap(0);
    // In 0.15 s items move at 0 s and 0.1 s; the next would be due at 0.2 s.
    Hold(Crate(0), 0.15f);
    EXPECT_EQ(Tray(0).FilledSlots(), 2) << "one at once on the press, one 0.1 s later";
    EXPECT_TRUE(paid.empty());
    Hold(Crate(0), 1.f);
    EXPECT_EQ(Tray(0).FilledSlots(), 4) << "the routine stops at a full tray";
    EXPECT_EQ(Crate(0).items.size(), 2u);
    // One sound per item, rising with the fill: 1 + 1/4, 1 + 2/4, 1 + 3/4 and 1 + 4/4. The long
    // hold adds no fifth sound.
    EXPECT_EQ(pitches, (std::vector<float>{1.25f, 1.5f, 1.75f, 2.f}));
    EXPECT_EQ(paid, std::vector<int>{ItemBasket::FullTrayCoins});

    Hold(Crate(0), 0.3f);
    EXPECT_EQ(ToastText(), StockBasket::FullTrayToast);
    EXPECT_EQ(Crate(0).items.size(), 2u);
    EXPECT_EQ(paid.size(), 1u) << "a full tray pays once";
    // The bar covers the whole fridge: 4 items out of 3 trays of 4 slots.
    EXPECT_FLOAT_EQ(panel->fillbar->fillAmount(), 4.f / 12.f);
}

TEST_F(FridgeRestockingTest, PressingWithNoTrayAnsweredWarnsAndMovesNothing) {
    Grant();
    Tap(0);
    // The tray shut behind the crate's back: the crate is still selected but no tray answers.
    game->selectedBasket = nullptr;
    Hold(Crate(0), 0.3f);
    EXPECT_TRUE(tw.log().Saw("FridgeRestocking:NoBasketSelected"));
    EXPECT_EQ(Crate(0).items.size(), 6u);
}

TEST_F(FridgeRestockingTest, ACrateThatEmptiesEndsThePressShort) {
    Grant();
    Tap(0);
    // The crate is emptied, cut to three positions and refilled, so it holds fewer items than the
    // tray's four slots. A hold of 1 s has time for all four, so the crate is what stops it.
    Crate(0).Empty();
    Crate(0).itemPositions.resize(3);
    Crate(0).Fill();
    Hold(Crate(0), 1.f);
    EXPECT_EQ(Tray(0).FilledSlots(), 3);
    EXPECT_TRUE(paid.empty()) << "a tray short of full pays nothing";
}

TEST_F(FridgeRestockingTest, StarsFollowTheBarAndLeavingPaysFiveWhicheverWay) {
    struct Case {
        const char* what;
        int trays;  // filled before Stop
        int stars;
        bool replay;
    };
    // One full tray is 4 of 12 items and gives 1 star; two are 8 of 12 and give 2.
    const Case cases[] = {
        {"stop with nothing moved, exit", 0, 0, false},
        {"one tray of three, replay", 1, 1, true},
        {"two trays of three, exit", 2, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        paid.clear();
        // Cleared for each row so that the replay check can expect exactly two panels: the first
        // and its replacement.
        panels.clear();
        Grant();
        for (int t = 0; t < c.trays; ++t) {
            Tap(t);
            // A hold of 0.5 s is enough for four items, which go in at 0, 0.1, 0.2 and 0.3 s.
            Hold(Crate(t), 0.5f);
        }
        Press(panel->stopBtn);
        EXPECT_TRUE(Shown(panel->resultsParent));
        EXPECT_EQ(StarsShown(), c.stars);
        Press(c.replay ? panel->playAgain : panel->closeGame);
        tw.StepSeconds(1.f);
        ASSERT_FALSE(paid.empty());
        // Only the last payment is compared, because each full tray has already paid its own coins
        // earlier in the row.
        EXPECT_EQ(paid.back(), UI_FridgeRestocking::PlayCoins);
        EXPECT_EQ(resources.back().itemName, "FridgeRestocking");
        if (c.replay) {
            ASSERT_EQ(panels.size(), 2u);
            // The old panel belongs to the finished game, so the replay's counters are read from
            // the new one.
            UI_FridgeRestocking* fresh = panels.back()->GetComponent<UI_FridgeRestocking>();
            EXPECT_EQ(fresh->filledItems, 0.f);
            EXPECT_EQ(fresh->totalItems, 12.f);
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(Tray(i).FilledSlots(), 0) << "a replay empties the trays";
            // The replay is closed as well, so the checks below see an ended game in either case
            // and the next row can start cleanly.
            Press(fresh->closeGame);
            tw.StepSeconds(1.f);
        }
        EXPECT_FALSE(game->itemsParent->activeSelf());
        EXPECT_TRUE(station->_renderer->gameObject().activeSelf());
    }
}

TEST_F(FridgeRestockingTest, AFullFridgeShowsTheStarThenTheResultsASecondLater) {
    Grant();
    for (int t = 0; t < 3; ++t) {
        Tap(t);
        Hold(Crate(t), 0.5f);
    }
    EXPECT_TRUE(Shown(panel->fillStar));
    EXPECT_EQ(paid, (std::vector<int>{2, 2, 2}));
    EXPECT_FALSE(Shown(panel->resultsParent));
    // The last item went in 0.2 s before the press ended; the star grows for 0.25 s, then a second passes.
    tw.StepSeconds(1.1f);
    EXPECT_TRUE(Shown(panel->resultsParent));
    EXPECT_EQ(StarsShown(), 3);
}

// The pitch is 1 plus the filled share of the tray. A tray without slots gives 1, with no division
// by zero.
TEST(FridgePopPitch, RisesWithTheTraysFill) {
    EXPECT_FLOAT_EQ(StockBasket::PopPitch(1, 4), 1.25f);
    EXPECT_FLOAT_EQ(StockBasket::PopPitch(4, 4), 2.f);
    EXPECT_FLOAT_EQ(StockBasket::PopPitch(0, 0), 1.f);
}

}  // namespace
}  // namespace game::test
