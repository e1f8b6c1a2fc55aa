#pragma once

#include <memory>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/time/tween/Tween.h"

namespace eng {

/// Tweens the camera's field of view; bound to the camera (Kill(camera) reaches it, it dies with it).
TweenHandle DOFieldOfView(Camera& camera, float to, float duration);
/// Tweens a material's main colour. Materials are not scene objects, so pass the renderer (or any
/// object) as `target` to bind the tween's life; a material freed meanwhile is left alone.
TweenHandle DOColor(const std::shared_ptr<Material>& material, Color to, float duration,
                    const Object* target = nullptr);
/// Tweens only the alpha of a material's main colour.
TweenHandle DOFade(const std::shared_ptr<Material>& material, float to, float duration,
                   const Object* target = nullptr);

}  // namespace eng
