#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture2D.h"

namespace eng {

/// A rectangle of a texture with a pivot and 9-slice borders, as the UI and 2D renderers draw it.
class Sprite {
public:
    std::string name;
    std::shared_ptr<Texture2D> texture;
    /// In texture pixels, origin bottom-left.
    Rect rect;
    /// Normalised within rect.
    Vector2 pivot{0.5f, 0.5f};
    /// Slice borders in pixels: left, bottom, right, top.
    Vector4 border{0.f};
    float pixelsPerUnit = 100.f;
    /// True for the stand-in shape made when the image file is missing.
    bool isPlaceholder = false;

    /// Size in pixels.
    Vector2 size() const { return rect.size(); }

    /// A sprite over `rect` of `texture` (the whole texture when rect is empty).
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect = {},
                                          Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.f,
                                          Vector4 border = Vector4{0.f});
    /// The sprite `name` from the sprites folder (`name`.png, subfolders allowed), cached by name. A
    /// missing or unreadable file gives a 64 x 64 placeholder shape with a warning, never null.
    static std::shared_ptr<Sprite> Load(const std::string& name);
};

}  // namespace eng
