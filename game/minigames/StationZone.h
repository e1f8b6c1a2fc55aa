#pragma once

#include "engine/core/Behaviour.h"

namespace eng {
class Collider;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// On a station's walk-in zone, beside its trigger volume: hands the walk-in and walk-out to the station
/// above it, whose own object carries the collider the centre ray finds.
class StationZone : public eng::Behaviour {
public:
    static void Reflect(eng::FieldTable<StationZone>& f);

protected:
    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;
};

}  // namespace game
