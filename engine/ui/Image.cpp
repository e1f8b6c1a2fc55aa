/*
 * Holds an image's sprite and works out the area it covers. The sprite can be set as an object or
 * by name, and both setters update the pair and mark the graphic dirty. Fields that game code
 * writes directly are folded into the hash that the base class compares instead.
 */
#include "engine/ui/Image.h"

#include "engine/core/Reflection.h"
#include "engine/render/Sprite.h"

namespace eng {

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
    _sprite = std::move(sprite);
    _spriteName = _sprite ? _sprite->name : std::string();
    SetDirty();
}

void Image::SetSpriteName(const std::string& name) {
    _spriteName = name;
    // The name is kept as given, whatever the load returns, while an empty name clears the sprite.
    _sprite = name.empty() ? nullptr : Sprite::Load(name);
    SetDirty();
}

uint64_t Image::DrawnFieldsHash() const {
    uint64_t h = Graphic::DrawnFieldsHash();
    // The sprite and fill amount are left out because their setters already bump the version. A
    // new public field that affects drawing must be folded in here, or direct writes to it go
    // unnoticed.
    Fold(h, type);
    Fold(h, fillMethod);
    Fold(h, fillOrigin);
    Fold(h, fillClockwise);
    Fold(h, preserveAspect);
    return h;
}

Vector2 Image::preferredSize() const {
    return _sprite ? _sprite->size() : Vector2{0.f};
}

void Image::SetNativeSize() {
    if (!_sprite) return;
    RectTransform& rt = rectTransform();
    // The anchors are brought together first so that the size delta is the whole size, not an
    // addition to a stretched span.
    rt.SetAnchorMax(rt.anchorMin());
    rt.SetSizeDelta(_sprite->size());
}

Rect Image::GetDrawingRect() {
    Rect r = rectTransform().rect();
    if (!preserveAspect || !_sprite || (type != ImageType::Simple && type != ImageType::Filled)) return r;
    Vector2 s = _sprite->size();
    if (s.x <= 0.f || s.y <= 0.f || r.width <= 0.f || r.height <= 0.f) return r;
    float spriteAspect = s.x / s.y, rectAspect = r.width / r.height;
    Vector2 pivot = rectTransform().pivot();
    // A 200x100 sprite in a 100x100 rect has aspect 2 against 1, so the height becomes 50 and a
    // pivot of 0.5 moves y by 25. A narrower sprite loses width instead.
    if (spriteAspect > rectAspect) {
        float h = r.width / spriteAspect;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    } else {
        float w = r.height * spriteAspect;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    }
    return r;
}

void Image::Reflect(FieldTable<Image>& f) {
    f.AddProperty<std::string>("sprite", &Image::spriteName, &Image::SetSpriteName, "");
    // "type" names the component in scene files, so the image type is stored as "imageType".
    f.Add("imageType", &Image::type, ImageType::Simple);
    f.Add("fillMethod", &Image::fillMethod, FillMethod::Radial360);
    f.AddProperty<float>("fillAmount", &Image::fillAmount, &Image::SetFillAmount, 1.f);
    f.Add("fillOrigin", &Image::fillOrigin, 0);
    f.Add("fillClockwise", &Image::fillClockwise, true);
    f.Add("preserveAspect", &Image::preserveAspect, false);
}

}  // namespace eng
