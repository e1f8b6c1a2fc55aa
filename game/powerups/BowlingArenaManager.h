#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/time/tween/TweenHandle.h"
#include "game/minigames/IPowerup.h"

namespace eng {
template <class C>
class FieldTable;
}  // namespace eng

namespace game::bowling {

class BowlingArena;

/// Answers the bowling power-up: creates the lane from its template once, starts a game a second later,
/// and on exit destroys the lane and brings the stations back.
class BowlingArenaManager : public eng::Behaviour, public IPowerup {
public:
    static constexpr const char* ArenaTemplate = "BowlingArena_MiniGame";
    static constexpr float StartDelay = 1.f;

    PowerupType powerupType = PowerupType::BowlingArena;
    eng::Ref<BowlingArena> _arena;

    void StartPowerup(PowerupType type) override;
    void StopPowerup(PowerupType /*type*/) override {}
    void StartGame();
    void CloseGame();

    static void Reflect(eng::FieldTable<BowlingArenaManager>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void HookGame(bool attach);

    eng::TweenHandle _pendingStart;
};

}  // namespace game::bowling
