#include "game/powerups/BowlingArenaManager.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/scene/Resources.h"
#include "engine/time/tween/Tween.h"
#include "game/minigames/InteractableItemsManager.h"
#include "game/minigames/PowerupDispatch.h"
#include "game/powerups/BowlingArena.h"
#include "game/powerups/PowerupFrame.h"

namespace game::bowling {

void BowlingArenaManager::OnEnable() {
    HookGame(true);
}

void BowlingArenaManager::OnDisable() {
    HookGame(false);
}

void BowlingArenaManager::HookGame(bool attach) {
    eng::Hook(attach, BowlingArena::OnClickClose, this, &BowlingArenaManager::CloseGame);
    if (attach)
        AttachPowerup(this);
    else
        DetachPowerup(this);
}

void BowlingArenaManager::StartPowerup(PowerupType type) {
    // A start while a game runs starts a new one on the same lane: the replay comes this way.
    if (type != powerupType) return;
    if (InteractableItemsManager* stations = InteractableItemsManager::instance.Get())
        stations->DisableAllItemsOfType(type);
    StartGame();
}

void BowlingArenaManager::StartGame() {
    if (!_arena) {
        eng::SceneObject* arena =
            eng::Resources::Exists(ArenaTemplate) ? eng::Resources::Instantiate(ArenaTemplate) : nullptr;
        _arena = arena ? arena->GetComponent<BowlingArena>() : nullptr;
        if (!_arena) {
            eng::Log::Error("{}: the template {} has no BowlingArena", transform().Path(), ArenaTemplate);
            if (arena) world().Destroy(arena);
            if (InteractableItemsManager* stations = InteractableItemsManager::instance.Get())
                stations->EnableAllItemsOfType(powerupType);
            return;
        }
    }
    // The rewarded video's hold on game time must not outlast it: the lane is physics.
    PowerupFrame::KeepGameTimeAfterAds(*this, true);
    // Two starts within the second open one game, not two panels.
    _pendingStart.Kill();
    eng::Ref<BowlingArenaManager> self = this;
    _pendingStart = eng::Tween::DelayedCall(StartDelay, [self] {
        if (!self) return;
        if (BowlingArena* game = self->_arena.Get()) game->StartGame();
    });
    _pendingStart.SetTarget(*this);
}

void BowlingArenaManager::CloseGame() {
    BowlingArena* game = _arena.Get();
    if (!game) return;
    game->CloseGame();
    world().Destroy(&game->gameObject());
    _arena = nullptr;
    PowerupFrame::KeepGameTimeAfterAds(*this, false);
    if (InteractableItemsManager* stations = InteractableItemsManager::instance.Get())
        stations->EnableAllItemsOfType(powerupType);
}

void BowlingArenaManager::Reflect(eng::FieldTable<BowlingArenaManager>& f) {
    f.Add("powerupType", &BowlingArenaManager::powerupType, PowerupType::BowlingArena);
}

}  // namespace game::bowling
