#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventInterfaces.h"

namespace eng {
class Camera;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// One block of the jigsaw board: it floats over the board under the finger, lands on the board where
/// it is let go, and snaps into its place when it lands close enough to it in the board's plane.
class JigsawBlock : public eng::Behaviour,
                    public eng::IBeginDragHandler,
                    public eng::IDragHandler,
                    public eng::IEndDragHandler {
public:
    static constexpr float kDragReach = 2.f;
    /// The block floats this far off the board, along its parent's z.
    static constexpr float kFloat = 0.03f;
    static constexpr float kDropBehind = 0.008f;
    static constexpr float kDropReach = 0.5f;
    static constexpr float kSnapTolerance = 0.03f;
    static constexpr float kPlaceSeconds = 0.3f;

    eng::Ref<eng::Transform> starPos;
    eng::Ref<eng::Camera> cam;
    /// Shares the block's parent: the snap compares local coordinates.
    eng::Ref<eng::Transform> targetPos;
    float startRot = 0.f;
    bool isLocked = false;

    void OnBeginDrag(eng::PointerEventData& e) override;
    void OnDrag(eng::PointerEventData& e) override;
    void OnEndDrag(eng::PointerEventData& e) override;

    void BeginDrag();
    void Follow(eng::Vector2 screen);
    /// Lands the block on the board behind it; a landed block asks the board to check and snaps when
    /// it lies at its place.
    void Drop();
    /// Within reach of its place in the board's plane, locked or not.
    bool IsSorted() const;
    void Place();

    static void Reflect(eng::FieldTable<JigsawBlock>& f);

protected:
    void Start() override;

private:
    void FloatOff();
};

}  // namespace game
