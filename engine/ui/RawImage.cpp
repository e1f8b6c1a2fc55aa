/*
 * Holds a texture set directly or loaded by name, and folds it and uvRect into the drawn-fields
 * hash. The preferred size is the shown part in pixels, and SetNativeSize applies it to the rect.
 */
#include "engine/ui/RawImage.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/render/Texture2D.h"

namespace eng {

std::string RawImage::textureName() const {
    return texture ? texture->name : std::string();
}

void RawImage::SetTextureName(const std::string& name) {
    texture = name.empty() ? nullptr : Texture2D::Load(name);
    if (!name.empty() && !texture) Log::Warning("RawImage {}: no texture \"{}\"", this->name(), name);
}

uint64_t RawImage::DrawnFieldsHash() const {
    uint64_t h = Graphic::DrawnFieldsHash();
    Fold(h, texture.get());
    Fold(h, uvRect);
    return h;
}

Vector2 RawImage::preferredSize() const {
    if (!texture) return Vector2{0.f};
    // A 256 x 128 texture with a uvRect width of 0.5 and height of 1 gives 128 x 128.
    return {texture->width() * uvRect.width, texture->height() * uvRect.height};
}

void RawImage::SetNativeSize() {
    if (!texture) return;
    RectTransform& rt = rectTransform();
    // With both anchors at one point the parent adds no size, so sizeDelta alone is the size.
    rt.SetAnchorMax(rt.anchorMin());
    rt.SetSizeDelta(preferredSize());
}

void RawImage::Reflect(FieldTable<RawImage>& f) {
    f.AddProperty<std::string>("texture", &RawImage::textureName, &RawImage::SetTextureName, "");
    f.Add("uvRect", &RawImage::uvRect, Rect{0.f, 0.f, 1.f, 1.f});
}

}  // namespace eng
