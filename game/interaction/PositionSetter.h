#pragma once

#include <map>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/time/Routine.h"

namespace eng {
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// Hands its object, once at scene start, to the holder that the current day names (the baby to
/// the chair or the crib of that day).
class PositionSetter : public eng::Behaviour {
public:
    /// Day number (as text) to the object whose `IPositioner` takes this one.
    std::map<std::string, eng::Ref<eng::SceneObject>> positionsData;

    static void Reflect(eng::FieldTable<PositionSetter>& f);

protected:
    void Start() override;

private:
    eng::Routine PlaceLater();
};

}  // namespace game
