#pragma once

#include "engine/core/Behaviour.h"

namespace game {

/// A trigger volume below the level: a prop that falls in vanishes and is sent home by the registry.
class OutOfBounds : public eng::Behaviour {
protected:
    void OnTriggerEnter(eng::Collider& other) override;
};

}  // namespace game
