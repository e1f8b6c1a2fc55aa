#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "game/framework/PowerupType.h"

namespace eng {
template <class C>
class FieldTable;
}

namespace game {

class CustomizationItemSO;

/// Where the pet power-up's pet arrives: on its own key it asks the pet manager for the pet's model
/// here, makes the pet's item owned and worn for good, and switches the pet's stations off.
class Pet_3D : public eng::Behaviour {
public:
    static constexpr const char* DogModel = "DogA";
    static constexpr const char* CatModel = "CatA";

    /// Dog or Cat.
    PowerupType powerupType = PowerupType::Dog;
    std::shared_ptr<CustomizationItemSO> customizationItem;

    void StartPowerup(PowerupType obj);

    static void Reflect(eng::FieldTable<Pet_3D>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
