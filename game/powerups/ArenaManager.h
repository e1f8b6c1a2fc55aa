#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/scene/Resources.h"
#include "engine/time/tween/Tween.h"
#include "engine/time/tween/TweenHandle.h"
#include "game/minigames/IPowerup.h"
#include "game/minigames/InteractableItemsManager.h"
#include "game/minigames/PowerupDispatch.h"
#include "game/powerups/PowerupFrame.h"

namespace game {

/// Answers one arena power-up: creates the arena from `Derived::ArenaTemplate` once, starts a game a
/// second later, and on exit destroys the arena and brings the stations back. `Game` has `StartGame`,
/// `CloseGame` and the static event `OnClickClose`.
template <class Derived, class Game>
class ArenaManager : public eng::Behaviour, public IPowerup {
public:
    static constexpr float StartDelay = 1.f;

    PowerupType powerupType = PowerupType::None;
    eng::Ref<Game> _game;

    void StartPowerup(PowerupType type) override {
        // A start while a game runs starts a new one in the same arena: the replay comes this way.
        if (type != powerupType) return;
        if (InteractableItemsManager* stations = InteractableItemsManager::instance.Get())
            stations->DisableAllItemsOfType(type);
        StartGame();
    }
    void StopPowerup(PowerupType /*type*/) override {}

    void StartGame() {
        const char* name = Derived::ArenaTemplate;
        if (!_game) {
            eng::SceneObject* arena =
                eng::Resources::Exists(name) ? eng::Resources::Instantiate(name) : nullptr;
            _game = arena ? arena->GetComponent<Game>() : nullptr;
            if (!_game) {
                eng::Log::Error("{}: the template {} has no {}", transform().Path(), name, Derived::GameName);
                if (arena) world().Destroy(arena);
                if (InteractableItemsManager* stations = InteractableItemsManager::instance.Get())
                    stations->EnableAllItemsOfType(powerupType);
                return;
            }
        }
        // The rewarded video's hold on game time must not outlast it: the arena is physics.
        PowerupFrame::KeepGameTimeAfterAds(*this, true);
        // Two starts within the second open one game, not two panels.
        _pendingStart.Kill();
        eng::Ref<ArenaManager> self = this;
        _pendingStart = eng::Tween::DelayedCall(StartDelay, [self] {
            if (!self) return;
            if (Game* game = self->_game.Get()) game->StartGame();
        });
        _pendingStart.SetTarget(*this);
    }

    void CloseGame() {
        Game* game = _game.Get();
        if (!game) return;
        game->CloseGame();
        world().Destroy(&game->gameObject());
        _game = nullptr;
        PowerupFrame::KeepGameTimeAfterAds(*this, false);
        if (InteractableItemsManager* stations = InteractableItemsManager::instance.Get())
            stations->EnableAllItemsOfType(powerupType);
    }

protected:
    explicit ArenaManager(PowerupType type) : powerupType(type) {}

    void OnEnable() override { HookGame(true); }
    void OnDisable() override { HookGame(false); }

private:
    void HookGame(bool attach) {
        eng::Hook(attach, Game::OnClickClose, this, &ArenaManager::CloseGame);
        if (attach)
            AttachPowerup(this);
        else
            DetachPowerup(this);
    }

    eng::TweenHandle _pendingStart;
};

}  // namespace game
