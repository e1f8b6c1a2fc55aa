#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class Collider;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// The doorway's trigger volume: counts the player and the characters standing in it, so the door
/// closes by itself only when nobody is in the way.
class DoorCloser : public eng::Behaviour {
public:
    /// Bodies inside; never below 0.
    int peopleCount = 0;

    bool SafeToClose();

    static void Reflect(eng::FieldTable<DoorCloser>& f);

protected:
    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;

private:
    void Recount();

    // Who is inside, so a repeated enter or an exit of a body never counted cannot skew the count,
    // and a body gone without an exit is let go.
    std::vector<eng::Ref<eng::Collider>> _inside;
};

}  // namespace game
