#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"

namespace eng {

class Scrollbar;
template <class C>
class FieldTable;

/// Numbers as stored in scenes.
enum class MovementType : int { Unrestricted = 0, Elastic = 1, Clamped = 2 };

/// Drags its content inside the viewport, with inertia and an elastic or hard edge.
class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    Ref<RectTransform> content;
    /// The visible window; this object's rect when not set.
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    /// Seconds the content takes to spring back past an edge.
    float elasticity = 0.1f;
    bool inertia = true;
    /// Fraction of the velocity left after one second.
    float decelerationRate = 0.135f;
    Ref<Scrollbar> horizontalScrollbar;
    Ref<Scrollbar> verticalScrollbar;
    /// The normalised position, whenever the content moved.
    UiEvent<Vector2> onValueChanged;

    /// 0..1 per axis: (0, 0) shows the bottom-left of the content, (1, 1) its top-right.
    Vector2 normalizedPosition();
    void SetNormalizedPosition(Vector2 p);
    float horizontalNormalizedPosition() { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedOnAxis(0, v); }
    float verticalNormalizedPosition() { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedOnAxis(1, v); }
    /// Canvas pixels per second.
    Vector2 velocity() const { return _velocity; }
    void SetVelocity(Vector2 v) { _velocity = v; }
    void StopMovement() { _velocity = Vector2{0.f}; }
    bool isDragging() const { return _dragging; }

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

    static void Reflect(FieldTable<ScrollRect>& f);

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Box {
        Vector2 min, max;
        Vector2 size() const { return max - min; }
    };
    RectTransform& View();
    Box ViewBounds();
    Box ContentBounds();
    Vector2 CalculateOffset(Vector2 delta);
    bool LocalPointer(const PointerEventData& e, Vector2& local);
    void SetContentPosition(Vector2 p);
    void SetNormalizedOnAxis(int axis, float v);
    void UpdateScrollbars();

    Vector2 _velocity{0.f};
    Vector2 _pointerStart{0.f};
    Vector2 _contentStart{0.f};
    Vector2 _previousPosition{0.f};
    bool _dragging = false;
    bool _hasPrevious = false;
};

}  // namespace eng
