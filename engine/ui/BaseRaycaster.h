#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/EventData.h"

namespace eng {

class Camera;

/// Finds what lies under a pointer for the event system: canvas graphics or 3D colliders.
class BaseRaycaster : public Behaviour {
public:
    /// Appends every hit under the pointer's position.
    virtual void Raycast(const PointerEventData& pointer, std::vector<RaycastResult>& results) = 0;
    /// The camera its rays come from; null for screen overlays.
    virtual Camera* eventCamera() const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace eng
