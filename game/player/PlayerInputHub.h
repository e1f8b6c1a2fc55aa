#pragma once

#include "engine/core/Event.h"
#include "game/framework/EventManager.h"

namespace game {

/// Hooks a player component to the hub's input and movement switches, which every player control
/// treats alike: either enable call turns it on, either disable call turns it off.
template <class T>
void HookInputSwitches(bool attach, T* owner, void (T::*enable)(), void (T::*disable)()) {
    eng::Hook(attach, EventManager::InputEvents::EnableInput, owner, enable);
    eng::Hook(attach, EventManager::InputEvents::EnableMovement, owner, enable);
    eng::Hook(attach, EventManager::InputEvents::DisableInput, owner, disable);
    eng::Hook(attach, EventManager::InputEvents::DisableMovement, owner, disable);
}

}  // namespace game
