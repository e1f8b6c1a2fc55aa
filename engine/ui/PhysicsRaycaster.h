#pragma once

#include "engine/ui/BaseRaycaster.h"

namespace eng {

template <class C>
class FieldTable;

/// On a camera: lets pointers hit 3D colliders. Events go to the nearest object up from the collider that
/// handles them, with the world hit point in the pointer's raycast.
class PhysicsRaycaster : public BaseRaycaster {
public:
    /// Layers that take pointer events (also limited by the camera's culling mask).
    int eventMask = -1;
    /// 0 reaches the camera's far plane.
    float maxRayDistance = 0.f;

    void Raycast(const PointerEventData& pointer, std::vector<RaycastResult>& results) override;
    Camera* eventCamera() const override;

    static void Reflect(FieldTable<PhysicsRaycaster>& f);
};

}  // namespace eng
