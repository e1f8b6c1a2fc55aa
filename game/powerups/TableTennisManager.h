#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/time/tween/TweenHandle.h"
#include "game/minigames/IPowerup.h"

namespace eng {
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class TableTennis;

/// Answers the table-tennis power-up: creates the arena from its template once, starts a match a second
/// later, and on exit destroys the arena and brings the stations back.
class TableTennisManager : public eng::Behaviour, public IPowerup {
public:
    static constexpr const char* ArenaTemplate = "TableTennis_MiniGame";
    static constexpr float StartDelay = 1.f;

    PowerupType powerupType = PowerupType::TableTennis;
    eng::Ref<TableTennis> _game;

    void StartPowerup(PowerupType type) override;
    void StopPowerup(PowerupType /*type*/) override {}
    void StartGame();
    void CloseGame();

    static void Reflect(eng::FieldTable<TableTennisManager>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void HookGame(bool attach);

    eng::TweenHandle _pendingStart;
};

}  // namespace game
