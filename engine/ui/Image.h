#pragma once

#include <memory>
#include <string>

#include "engine/ui/Graphic.h"

namespace eng {

class Sprite;

/// Numbers as stored in scenes.
enum class ImageType : int { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
enum class FillMethod : int { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

/// A sprite (or plain colour) drawn over the rect, whole, nine-sliced, tiled or partly filled.
class Image : public Graphic {
public:
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    /// Which edge or corner a fill starts from (0 = left / bottom / first corner, as the method counts).
    int fillOrigin = 0;
    bool fillClockwise = true;
    /// Keeps the sprite's aspect inside the rect instead of stretching it.
    bool preserveAspect = false;

    const std::shared_ptr<Sprite>& sprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    /// The sprite by name from the sprites folder ("" for none).
    const std::string& spriteName() const { return _spriteName; }
    void SetSpriteName(const std::string& name);

    float fillAmount() const { return _fillAmount; }
    /// Clamped to 0..1.
    void SetFillAmount(float amount) {
        _fillAmount = Mathf::Clamp01(amount);
        SetDirty();
    }

    /// Resizes the rect to the sprite's size in pixels.
    void SetNativeSize();
    /// The local rect the sprite covers once preserveAspect is applied.
    Rect GetDrawingRect();

    Vector2 preferredSize() const override;

    static void Reflect(FieldTable<Image>& f);

protected:
    uint64_t DrawnFieldsHash() const override;

private:
    std::shared_ptr<Sprite> _sprite;
    std::string _spriteName;
    float _fillAmount = 1.f;
};

}  // namespace eng
