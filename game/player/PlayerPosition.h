#pragma once

#include <map>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace eng {
template <class C>
class FieldTable;
}

namespace game {

/// Puts the player root at the day's start point once the scene has loaded.
class PlayerPosition : public eng::Behaviour {
public:
    /// Start transforms keyed by the day number as text ("1", "2", ...).
    std::map<std::string, eng::Ref<eng::Transform>> positionsData;
    eng::Ref<eng::Transform> playerStartingPos;

    void UpdatePlayerPosition();

    static void Reflect(eng::FieldTable<PlayerPosition>& f);

protected:
    void Start() override { UpdatePlayerPosition(); }
};

}  // namespace game
