#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventInterfaces.h"

namespace eng {
class Collider;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// One toy of the whack-a-toy board: it rises in its slot, stays, sinks back and asks to pop again; a
/// tap on it swings the hammer at its slot.
class WhackItem : public eng::Behaviour, public eng::IPointerClickHandler {
public:
    /// The slot of its latest pop; null before the first.
    eng::Ref<eng::Transform> assignedSlot;
    eng::Ref<eng::Collider> collider;

    /// Rises at `slot`, stays `t` seconds, sinks, then raises WhackAToyGame::returnItem.
    void Pop(eng::Transform& slot, float t);
    /// The struck toy's shake, back into its slot; its pending sink and return are dropped.
    void Whack();
    /// Stops the rise, stay and sink under way.
    void StopMoving();

    void OnPointerClick(eng::PointerEventData& e) override;

    static void Reflect(eng::FieldTable<WhackItem>& f);
};

}  // namespace game
