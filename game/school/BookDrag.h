#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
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

/// One book of the shelf row: dragged along the row, it takes the slot the shelf says it may, and the
/// row slides its books into place after each move.
class BookDrag : public eng::Behaviour,
                 public eng::IBeginDragHandler,
                 public eng::IDragHandler,
                 public eng::IEndDragHandler {
public:
    /// The plane a book slides in: through a point, with a normal.
    struct DragPlane {
        eng::Vector3 point{0.f};
        eng::Vector3 normal{1.f, 0.f, 0.f};
    };

    eng::Ref<eng::Transform> parent;
    eng::Ref<eng::Transform> glowPos;
    eng::Ref<eng::Collider> col;
    /// The sibling index at which the book stands right in the ascending order.
    int targetIndex = 0;
    /// The same in the descending order.
    int alternateIndex = 0;
    eng::Ref<eng::Camera> cam;
    DragPlane dragPlane;
    float lastPosZ = 0.f;

    /// The height of the book: its collider's world bounds.
    float Height() const;
    void BeginDrag();
    /// Slides the book under the screen point and moves it to the first slot the shelf allows.
    void DragTo(eng::Vector2 screen);
    /// Moves the book to the first slot the shelf allows for its local z.
    void TryPlace(float z);
    void EndDrag();

    void OnBeginDrag(eng::PointerEventData& e) override;
    void OnDrag(eng::PointerEventData& e) override;
    void OnEndDrag(eng::PointerEventData& e) override;

    static void Reflect(eng::FieldTable<BookDrag>& f);

    /// Where `ray` meets `plane`; false when parallel or behind the ray's origin.
    static bool Intersect(const eng::Ray& ray, const DragPlane& plane, eng::Vector3& point);

protected:
    void Awake() override;
};

}  // namespace game
