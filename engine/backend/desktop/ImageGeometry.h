#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Image.h"

namespace eng::desktop {

/// A corner of an image triangle: a point of the local rect and its texture coordinate.
struct ImageVertex {
    Vector2 position;
    Vector2 uv;
};

/// What an Image looks like, without the component: the rect it covers and how its sprite maps onto it.
struct ImageShape {
    Rect rect;
    /// The sprite's part of its texture, 0..1.
    Rect uvRect{0.f, 0.f, 1.f, 1.f};
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1.f;
    /// Sliced: borders left, bottom, right, top in rect units and in uv units.
    Vector4 border{0.f};
    Vector4 uvBorder{0.f};
    /// Tiled: the size of one tile in rect units.
    Vector2 tileSize{0.f};
};

/// Triangles (a list, three vertices each) covering the visible part of the image.
void BuildImageGeometry(const ImageShape& shape, std::vector<ImageVertex>& out);

}  // namespace eng::desktop
