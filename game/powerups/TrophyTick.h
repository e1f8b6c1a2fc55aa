#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class Transform;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// A trophy on the dartboard's score bar with the tick that lights when the total passes it.
class TrophyTick : public eng::Behaviour {
public:
    eng::Ref<eng::Transform> _trophyIcon;
    eng::Ref<eng::Transform> _tick;

    /// Shows or hides the tick; showing it pops the trophy, then the tick. The same state again does nothing.
    void SetStatus(bool status);
    bool lit() const { return _status; }

    static void Reflect(eng::FieldTable<TrophyTick>& f);

private:
    bool _status = false;
};

}  // namespace game
