#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/framework/PowerupType.h"

namespace eng {
template <class C>
class FieldTable;
}

namespace game {

class InteractableItem;

/// The gameplay scene's registry of power-up stations: a power-up hides the stations of its key while
/// it runs and shows them again when it is done.
class InteractableItemsManager : public eng::Behaviour {
public:
    /// The registry of the running gameplay scene; null outside it.
    static inline eng::Ref<InteractableItemsManager> instance;
    /// Every station of the scene, in authored order.
    std::vector<eng::Ref<InteractableItem>> _items;

    void DisableAllItemsOfType(PowerupType type);
    void EnableAllItemsOfType(PowerupType type);

    static void Reflect(eng::FieldTable<InteractableItemsManager>& f);

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
