#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventInterfaces.h"

namespace eng {
class Camera;
class Collider;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// One sheet of the paper stack: it follows the finger over the desk, settles on what lies under it and
/// takes that height in the stack; at its own height, and accepted by the sorter, it locks.
class SortingPaper : public eng::Behaviour,
                     public eng::IBeginDragHandler,
                     public eng::IDragHandler,
                     public eng::IEndDragHandler {
public:
    static constexpr float kFollowReach = 10.f;
    static constexpr float kFollowLift = 0.06f;

    eng::Ref<eng::Collider> col;
    /// Its height in the finished stack: 0 on the desk, 1 on the sheet of height 0, and so on.
    int targetIndex = 0;
    /// The stack height it landed at on its last settled drop.
    int currentIndex = 0;
    /// The surfaces it follows while dragged (the desk, not the sheets).
    int raycastLayer = 0;
    eng::Ref<eng::Camera> cam;
    eng::Ref<eng::Transform> targetPos;
    float startRot = 0.f;
    bool movementLocked = false;

    bool isSorted() const { return movementLocked; }

    void OnBeginDrag(eng::PointerEventData& e) override;
    void OnDrag(eng::PointerEventData& e) override;
    void OnEndDrag(eng::PointerEventData& e) override;

    void BeginDrag();
    void Follow(eng::Vector2 screen);
    /// Settles the sheet and, at its own height and when the sorter accepts it, locks it.
    void Drop();

    static void Reflect(eng::FieldTable<SortingPaper>& f);

protected:
    void Start() override;
    void OnEnable() override;
};

}  // namespace game
