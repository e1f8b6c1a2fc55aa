#pragma once

#include "engine/ui/BaseRaycaster.h"

namespace eng {

/// Lets pointers hit the graphics of the canvas on its object (not those of nested canvases, which need
/// their own). Disabled, its canvas takes no touches.
class GraphicRaycaster : public BaseRaycaster {
public:
    void Raycast(const PointerEventData& pointer, std::vector<RaycastResult>& results) override;
    Camera* eventCamera() const override;
};

}  // namespace eng
