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

/// One paint brush of the brush table: it follows the finger over the table, settles where it is let
/// go, and snaps onto its place when it lies on its place's line.
class SortingBrush : public eng::Behaviour,
                     public eng::IPointerDownHandler,
                     public eng::IBeginDragHandler,
                     public eng::IDragHandler,
                     public eng::IEndDragHandler {
public:
    static constexpr float kFollowReach = 10.f;
    static constexpr float kFollowLift = 0.06f;
    /// The turn counts the distance to a point this far to the place's -x side.
    static constexpr float kTurnPointOffset = 0.2f;
    static constexpr float kSnapTolerance = 0.03f;
    static constexpr float kPlaceSeconds = 0.3f;

    eng::Ref<eng::Collider> col;
    eng::Ref<eng::Camera> cam;
    eng::Ref<eng::Transform> targetPos;
    float startRot = 0.f;
    eng::Ref<eng::Transform> starPos;
    bool isLocked = false;

    void OnPointerDown(eng::PointerEventData& e) override;
    void OnBeginDrag(eng::PointerEventData& e) override;
    void OnDrag(eng::PointerEventData& e) override;
    void OnEndDrag(eng::PointerEventData& e) override;

    /// The brush follows the finger at this screen point.
    void Follow(eng::Vector2 screen);
    void BeginDrag();
    /// Settles the brush; a settled brush asks the table to check.
    void Drop();
    /// Locked, or placed now when it lies within reach of its place's z.
    bool IsSorted();
    void Place();

    static void Reflect(eng::FieldTable<SortingBrush>& f);

protected:
    void Start() override;
};

}  // namespace game
