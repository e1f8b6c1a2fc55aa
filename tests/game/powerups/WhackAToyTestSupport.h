/*
 * A fixture that builds a complete whack-a-toy scene in code, with a station, a board and, on
 * request, the game's panel. The constructor attaches its event handlers, then builds the station
 * and the board and runs one frame. Grant raises the start event, and the game's request for a
 * panel comes back to BuildPanel, which leaves the newest one in `panel`; that pointer is null
 * before the first start. Play then takes a running game through to its results by raising whacks
 * and misses as events.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/WaypointIndicator.h"
#include "game/framework/PlayerReferenceManager.h"
#include "game/framework/UIPanel.h"
#include "game/framework/UserPrefs.h"
#include "game/minigames/InteractableItem.h"
#include "game/minigames/InteractableItemsManager.h"
#include "game/player/PlayerInteractionHandler.h"
#include "game/player/PlayerTypes.h"
#include "game/powerups/PowerupsTypes.h"
#include "game/powerups/UI_WhackAToy.h"
#include "game/powerups/WhackAToyGame.h"
#include "game/powerups/WhackHammer.h"
#include "game/powerups/WhackItem.h"
#include "game/services/ZelkAnalyticsManager.h"
#include "game/services/ZelkCoreSDK.h"
#include "tests/game/powerups/PowerupTestSupport.h"

namespace game::test {

/// One whack-a-toy station in the registry, and the board as
/// the baby room carries it: six slots, three toys, a hammer and the board camera. Panels are built in
/// code with every text and button the template has; analytics are caught as they are sent.
class WhackAToyTest : public PowerupTest {
public:
    WhackAToyTest() {
        EventManager::Sounds::PlaySoundOneShotEnum.Attach(this, [this](SoundEffect s, float) {
            // Tests read this count as the number of times the results came up, so other sounds
            // are left out.
            if (s == SoundEffect::Success3) ++resultsSounds;
        });
        // Whatever panel is asked for, the same whack-a-toy panel is built; the id only supplies
        // its name.
        EventManager::UI::OpenPanel.Attach(this, [this](UIPanels id, CanvasType) { return BuildPanel(id); });
        BuildStation();
        BuildBoard();
        tw.Step();
    }
    ~WhackAToyTest() override {
        EventManager::Sounds::PlaySoundOneShotEnum.DetachOwner(this);
        EventManager::UI::OpenPanel.DetachOwner(this);
    }

    // This method hides the base class's one of the same name, so the call has to be qualified.
    void BuildStation() { station = PowerupTest::BuildStation(PowerupType::WhackAToy); }

    void BuildBoard() {
        board = world().CreateObject("Board");
        // Inactive until the hammer, camera, toys and slots have been handed to the game, so that
        // the component does not become active with empty lists.
        board->SetActive(false);
        for (int i = 0; i < 6; ++i) {
            eng::SceneObject* slot = world().CreateObject("Slot" + std::to_string(i), &board->transform());
            // Three columns by two rows, 0.4 apart and 0.2 below the board's origin: slot 4 has
            // column 1 and row 1, which puts it at (0.4, -0.2, 0.4).
            slot->transform().SetLocalPosition(
                {0.4f * static_cast<float>(i % 3), -0.2f, 0.4f * static_cast<float>(i / 3)});
            slotTransforms.push_back(&slot->transform());
        }
        eng::SceneObject* camObject = world().CreateObject("BoardCamera", &board->transform());
        camObject->SetActive(false);
        boardCamera = camObject->AddComponent<eng::Camera>();
        eng::SceneObject* hammerObject = world().CreateObject("Hammer", &board->transform());
        hammerObject->SetActive(false);
        hammer = hammerObject->AddComponent<WhackHammer>();
        for (int i = 0; i < 3; ++i) {
            eng::SceneObject* toy = world().CreateObject("Toy" + std::to_string(i), &board->transform());
            toy->SetActive(false);
            auto* item = toy->AddComponent<WhackItem>();
            // The toy keeps a reference to its own collider, which the hammer test passes on as
            // the thing that was struck.
            item->collider = toy->AddComponent<eng::SphereCollider>();
            toys.push_back(item);
        }
        game = board->AddComponent<WhackAToyGame>();
        game->camera = boardCamera;
        game->hammer = hammer;
        // Filled in the same order as `toys`, so an index means the same toy in the fixture and in
        // the game.
        for (WhackItem* t : toys)
            game->items.push_back(t);
        for (eng::Transform* s : slotTransforms)
            game->slots.push_back(s);
        board->SetActive(true);
    }

    eng::Text* Label(eng::SceneObject* parent, const char* name) {
        return world().CreateObject(name, &parent->transform())->AddComponent<eng::Text>();
    }
    // Creates a button and returns it; nothing is clicked here.
    eng::Button* Press(eng::SceneObject* parent, const char* name) {
        return world().CreateObject(name, &parent->transform())->AddComponent<eng::Button>();
    }

    eng::SceneObject* BuildPanel(UIPanels id) {
        // Counts replays too, since each opens a panel of its own.
        ++panelsOpened;
        eng::SceneObject* o = world().CreateObject(ToString(id));
        o->AddComponent<UIPanel>();
        auto* ui = o->AddComponent<UI_WhackAToy>();
        ui->scoreText = Label(o, "Score");
        ui->shotsText = Label(o, "Shots");
        ui->closeButton = Press(o, "Close");
        eng::SceneObject* overlay = world().CreateObject("Results", &o->transform());
        // Hidden from the start, so the results are not up before the game shows them.
        overlay->SetActive(false);
        ui->results.overlay = overlay;
        ui->results.scoreTxt = Label(overlay, "Score");
        ui->results.bestScoreTxt = Label(overlay, "Best");
        ui->results.cashTxt = Label(overlay, "Cash");
        eng::SceneObject* badge = world().CreateObject("Highscore", &overlay->transform());
        badge->SetActive(false);
        ui->results.highscore = badge;
        ui->results.closeButton = Press(overlay, "Close");
        ui->results.resumeButton = Press(overlay, "Resume");
        ui->results.replayButton = Press(overlay, "Replay");
        // Replaces the pointer to any earlier panel. A test that still needs the old one has to
        // copy it before a replay.
        panel = ui;
        return o;
    }

    /// Starts through the hub, as a station's reward does.
    void Grant() { EventManager::Powerups::OnPowerupStart.Raise(PowerupType::WhackAToy); }

    /// Whacks `hits` toys, then spends every shot, and lets the results come up.
    void Play(int hits) {
        // Goes round the toys in turn, so five hits fall on toys 0, 1, 2, 0 and 1. Whether a toy
        // is up at that moment plays no part.
        for (int i = 0; i < hits; ++i)
            WhackAToyGame::onItemWhack.Raise(toys[static_cast<size_t>(i) % toys.size()]);
        // Raises as many misses as a full game has shots, whatever has been spent already; those
        // beyond the last shot change nothing.
        for (int i = 0; i < game->totalShots; ++i)
            WhackAToyGame::onWhackMiss.Raise();
        tw.StepSeconds(2.1f);
    }

    // Whether the station can be interacted with stands in for its being shown.
    bool StationShown() const { return station->CanInteract(); }

    // Plain pointers to objects created in the world; the fixture does not delete them itself.
    InteractableItem* station = nullptr;
    eng::SceneObject* board = nullptr;
    std::vector<eng::Transform*> slotTransforms;
    eng::Camera* boardCamera = nullptr;
    WhackHammer* hammer = nullptr;
    std::vector<WhackItem*> toys;
    WhackAToyGame* game = nullptr;
    UI_WhackAToy* panel = nullptr;
    int panelsOpened = 0, resultsSounds = 0;
};

}  // namespace game::test
