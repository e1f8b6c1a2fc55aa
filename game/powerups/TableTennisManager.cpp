#include "game/powerups/TableTennisManager.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/scene/Resources.h"
#include "engine/time/tween/Tween.h"
#include "game/minigames/InteractableItemsManager.h"
#include "game/minigames/PowerupDispatch.h"
#include "game/powerups/PowerupFrame.h"
#include "game/powerups/TableTennis.h"

namespace game {

void TableTennisManager::OnEnable() {
    HookGame(true);
}

void TableTennisManager::OnDisable() {
    HookGame(false);
}

void TableTennisManager::HookGame(bool attach) {
    eng::Hook(attach, TableTennis::OnClickClose, this, &TableTennisManager::CloseGame);
    if (attach)
        AttachPowerup(this);
    else
        DetachPowerup(this);
}

void TableTennisManager::StartPowerup(PowerupType type) {
    // A start while a match runs starts a new one in the same arena: the replay comes this way.
    if (type != powerupType) return;
    if (InteractableItemsManager* stations = InteractableItemsManager::instance.Get())
        stations->DisableAllItemsOfType(type);
    StartGame();
}

void TableTennisManager::StartGame() {
    if (!_game) {
        eng::SceneObject* arena =
            eng::Resources::Exists(ArenaTemplate) ? eng::Resources::Instantiate(ArenaTemplate) : nullptr;
        _game = arena ? arena->GetComponent<TableTennis>() : nullptr;
        if (!_game) {
            eng::Log::Error("{}: the template {} has no TableTennis", transform().Path(), ArenaTemplate);
            if (arena) world().Destroy(arena);
            if (InteractableItemsManager* stations = InteractableItemsManager::instance.Get())
                stations->EnableAllItemsOfType(powerupType);
            return;
        }
    }
    // The rewarded video's hold on game time must not outlast it: the rally is physics.
    PowerupFrame::KeepGameTimeAfterAds(*this, true);
    // Two starts within the second open one match, not two panels.
    _pendingStart.Kill();
    eng::Ref<TableTennisManager> self = this;
    _pendingStart = eng::Tween::DelayedCall(StartDelay, [self] {
        if (!self) return;
        if (TableTennis* game = self->_game.Get()) game->StartGame();
    });
    _pendingStart.SetTarget(*this);
}

void TableTennisManager::CloseGame() {
    TableTennis* game = _game.Get();
    if (!game) return;
    game->CloseGame();
    world().Destroy(&game->gameObject());
    _game = nullptr;
    PowerupFrame::KeepGameTimeAfterAds(*this, false);
    if (InteractableItemsManager* stations = InteractableItemsManager::instance.Get())
        stations->EnableAllItemsOfType(powerupType);
}

void TableTennisManager::Reflect(eng::FieldTable<TableTennisManager>& f) {
    f.Add("powerupType", &TableTennisManager::powerupType, PowerupType::TableTennis);
}

}  // namespace game
