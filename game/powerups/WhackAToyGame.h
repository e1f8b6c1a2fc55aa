#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/time/RoutineScheduler.h"
#include "game/minigames/IPowerup.h"
#include "game/powerups/PowerupFrame.h"

namespace eng {
class Camera;
class ParticleSystem;
class Text;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class UI_WhackAToy;
class WhackHammer;
class WhackItem;

/// The whack-a-toy power-up: toys pop up in the board's free slots, taps swing the hammer, and the game
/// runs until its shots are spent; its panel shows the results and pays the reward.
class WhackAToyGame : public eng::Behaviour, public IPowerup {
public:
    // The game, its toys, hammer and panel talk through these.
    static inline eng::Event<eng::Transform*> onItemClick{"WhackAToyGame.onItemClick"};
    static inline eng::Event<WhackItem*> onItemWhack{"WhackAToyGame.onItemWhack"};
    static inline eng::Event<> onWhackMiss{"WhackAToyGame.onWhackMiss"};
    static inline eng::Event<WhackItem*> returnItem{"WhackAToyGame.returnItem"};
    static inline eng::Event<> statsUpdated{"WhackAToyGame.statsUpdated"};

    PowerupType powerupType = PowerupType::WhackAToy;
    eng::Ref<eng::Camera> camera;
    eng::Ref<WhackHammer> hammer;
    eng::Ref<eng::ParticleSystem> hitParticle;
    /// The toys, in the order the start pops them.
    std::vector<eng::Ref<WhackItem>> items;
    /// The board's slots in authored order; a slot is taken while a toy holds it.
    std::vector<eng::Ref<eng::Transform>> slots;
    eng::Ref<eng::Text> scoreTxt;
    int totalShots = 3;
    bool isGameActive = false;
    int shotRemaining = 3;
    int score = 0;

    /// The shortest stay of a popped toy at a score: 2.5 s, falling evenly to 1.5 s at 50 and above.
    static float StayLowerBound(int score);

    void StartPowerup(PowerupType type) override;
    /// Nothing ends this game but its panel.
    void StopPowerup(PowerupType /*type*/) override {}

    void StartGame();
    void StopGame();
    void Replay();
    void HitItem(eng::Transform* item);
    void PopItem(WhackItem* item);
    void ReSpawnItem(WhackItem* item);
    void OnItemWhack(WhackItem* item);
    void OnWhackMiss();
    void DisableHUD();
    void EnableHUD();

    bool SlotTaken(size_t index) const { return index < _slotTaken.size() && _slotTaken[index]; }
    int TakenSlotCount() const;
    /// From StartGame to StopGame: the board is out, whether or not shots are left.
    bool gameOpen() const { return _gameOpen; }
    UI_WhackAToy* panel() const { return _panel.Get(); }

    static void Reflect(eng::FieldTable<WhackAToyGame>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    eng::Routine SetUp();
    void FreeSlot(const eng::Transform* slot);
    void FreeAllSlots();
    /// Ends the running set-up, toy moves and pending re-pops, so nothing pops on a board put away.
    void StopPops();
    void HookHub(bool attach);

    PowerupFrame _frame{{.input = true, .hud = true, .waypoints = true, .hands = true}};
    std::vector<bool> _slotTaken;
    eng::RoutineHandle _setUp;
    eng::Ref<UI_WhackAToy> _panel;
    bool _gameOpen = false;
};

}  // namespace game
