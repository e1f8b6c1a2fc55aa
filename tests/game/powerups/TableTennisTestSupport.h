#pragma once

#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/powerups/TableSection.h"
#include "game/powerups/TableTennis.h"
#include "game/powerups/TableTennisManager.h"
#include "game/powerups/TennisBall.h"
#include "game/powerups/TennisBat.h"
#include "game/powerups/TennisBot.h"
#include "game/powerups/UI_TableTennis.h"
#include "tests/game/powerups/TimingGamesTestSupport.h"

namespace game::test {

/// Counts the rally's hooks as they are raised.
struct RallyLog {
    int hitReady = 0, playerHits = 0, botHits = 0, gained = 0, lost = 0;

    void Attach(void* owner) {
        TableTennis::OnHitReady.Attach(owner, [this] { ++hitReady; });
        TableTennis::OnPlayerHit.Attach(owner, [this] { ++playerHits; });
        TableTennis::OnBotHit.Attach(owner, [this] { ++botHits; });
        TableTennis::OnPointGain.Attach(owner, [this] { ++gained; });
        TableTennis::OnPointLost.Attach(owner, [this] { ++lost; });
    }
    static void Detach(void* owner) {
        for (eng::Event<>* e : {&TableTennis::OnHitReady, &TableTennis::OnPlayerHit, &TableTennis::OnBotHit,
                                &TableTennis::OnPointGain, &TableTennis::OnPointLost})
            e->DetachOwner(owner);
    }
};

/// The real arena and panel: the manager in the scene, a table-tennis station, and the power-up granted
/// through the hub as a station's reward does.
class TableTennisTest : public TimingGameTest {
public:
    TableTennisTest() {
        station = BuildStation(PowerupType::TableTennis);
        manager = world().CreateObject("TableTennisManager")->AddComponent<TableTennisManager>();
        log.Attach(this);
    }
    ~TableTennisTest() override { RallyLog::Detach(this); }

    /// The power-up's start, and the second until the match begins.
    void Grant() {
        EventManager::Powerups::OnPowerupStart.Raise(PowerupType::TableTennis);
        tw.StepSeconds(TableTennisManager::StartDelay + 0.05f);
        game = manager->_game.Get();
        ASSERT_TRUE(game);
        panel = panels.empty() ? nullptr : panels.back()->GetComponent<UI_TableTennis>();
    }
    /// The shot multipliers at their defaults, so the shots follow the bare formulas.
    void UnitForces() {
        for (TennisRacket* r : {static_cast<TennisRacket*>(&bat()), static_cast<TennisRacket*>(&bot())})
            r->serveForce = r->hitForce = eng::Vector3{1.f};
    }
    TennisBall& ball() { return *game->ball; }
    TennisBat& bat() { return *game->playerRacket; }
    TennisBot& bot() { return *game->botRacket; }

    InteractableItem* station = nullptr;
    TableTennisManager* manager = nullptr;
    TableTennis* game = nullptr;
    UI_TableTennis* panel = nullptr;
    RallyLog log;
};

}  // namespace game::test
