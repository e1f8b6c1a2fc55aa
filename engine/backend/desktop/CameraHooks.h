#pragma once

#include "engine/backend/desktop/RenderTargets.h"
#include "engine/core/Math.h"

namespace eng {
class Camera;
}

namespace eng::desktop {

/// Calls the camera's enabled CameraCallbacks before it culls.
void RunPreCull(Camera& camera);
/// Calls the camera's enabled CameraCallbacks once its image is drawn; true when one asked for the image
/// to be stretched over the screen.
bool RunRenderImage(Camera& camera);
/// Copies `source` over `screenRect` (pixels) of `screen`, filtered, as a smaller image stretched up.
void StretchToScreen(const GlTarget& source, const GlTarget& screen, Rect screenRect);

}  // namespace eng::desktop
