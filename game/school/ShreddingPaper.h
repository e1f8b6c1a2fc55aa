#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventInterfaces.h"

namespace eng {
class Camera;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// A loose sheet by the shredder: it slides over the surfaces under the finger, snaps into its slot when
/// let go near it, and otherwise springs back to where it started.
class ShreddingPaper : public eng::Behaviour,
                       public eng::IBeginDragHandler,
                       public eng::IDragHandler,
                       public eng::IEndDragHandler {
public:
    static constexpr float kReach = 10.f;
    static constexpr float kSnapDistance = 0.2f;
    static constexpr float kMoveSeconds = 0.3f;

    eng::Ref<eng::Camera> cam;
    eng::Ref<eng::Transform> targetPos;
    eng::Vector3 startRot{0.f};
    eng::Vector3 startPos{0.f};
    bool isLocked = false;

    void BeginDrag();
    /// Follows the finger at this screen point over the "InteractableLayer" surfaces.
    void DragTo(eng::Vector2 screen);
    /// Snaps into the slot when close enough (true), or springs back (false).
    bool IsPlaced();

    void OnBeginDrag(eng::PointerEventData& e) override;
    void OnDrag(eng::PointerEventData& e) override;
    void OnEndDrag(eng::PointerEventData& e) override;

    static void Reflect(eng::FieldTable<ShreddingPaper>& f);

protected:
    void Start() override;
};

}  // namespace game
