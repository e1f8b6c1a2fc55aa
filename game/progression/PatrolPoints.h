#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/framework/AreaName.h"

namespace eng {
class Transform;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// One stop of a patrol: where to stand, what to play there and for how long.
struct WaypointInfo {
    eng::Ref<eng::Transform> point;
    std::string onReachAnim;
    float stayDuration = 0.f;
    AreaName area = AreaName::LivingRoom_1;
    /// The spot lies off the navigation mesh; the character is placed there off the agent.
    bool isInNonWalkableArea = false;

    static void Reflect(eng::FieldTable<WaypointInfo>& f);
};

/// The stops a character or pet walks between.
class PatrolPoints : public eng::Behaviour {
public:
    std::vector<WaypointInfo> waypoints;

    static void Reflect(eng::FieldTable<PatrolPoints>& f);
};

}  // namespace game
