/*
 * Describes the patrol stops and the list that holds them to the reflection system, and contains
 * no patrol logic.
 */
#include "game/progression/PatrolPoints.h"

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

namespace game {

void WaypointInfo::Reflect(eng::FieldTable<WaypointInfo>& f) {
    // The defaults repeat the initialisers in WaypointInfo and have to stay equal to them.
    f.Add("point", &WaypointInfo::point)
        .Add("onReachAnim", &WaypointInfo::onReachAnim, std::string{})
        .Add("stayDuration", &WaypointInfo::stayDuration, 0.f)
        .Add("area", &WaypointInfo::area, AreaName::LivingRoom_1)
        .Add("isInNonWalkableArea", &WaypointInfo::isInNonWalkableArea, false);
}

void PatrolPoints::Reflect(eng::FieldTable<PatrolPoints>& f) {
    f.Add("waypoints", &PatrolPoints::waypoints);
}

}  // namespace game
