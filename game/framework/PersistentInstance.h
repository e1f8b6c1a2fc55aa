#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace game {

/// Makes `self` the instance held in `slot` and keeps its object across scene loads. When another live
/// instance already holds the slot, the newcomer destroys its own object instead and false is returned.
template <class T>
bool ClaimPersistentInstance(eng::Ref<T>& slot, T& self) {
    if (T* live = slot.Get(); live && live != &self) {
        self.world().Destroy(&self.gameObject());
        return false;
    }
    slot = &self;
    self.world().DontDestroyOnLoad(&self.gameObject());
    return true;
}

}  // namespace game
