#pragma once

#include <memory>
#include <string>

#include "engine/ui/Graphic.h"

namespace eng {

class Texture2D;

/// A texture drawn over the rect, sampled over uvRect (a render texture's copy, a photo).
class RawImage : public Graphic {
public:
    std::shared_ptr<Texture2D> texture;
    /// The part of the texture shown, in 0..1 texture coordinates.
    Rect uvRect{0.f, 0.f, 1.f, 1.f};

    /// A texture by name from the sprites folder ("" for none).
    std::string textureName() const;
    void SetTextureName(const std::string& name);

    Vector2 preferredSize() const override;
    /// Resizes the rect to the texture's shown part in pixels.
    void SetNativeSize();

    static void Reflect(FieldTable<RawImage>& f);

protected:
    uint64_t DrawnFieldsHash() const override;
};

}  // namespace eng
