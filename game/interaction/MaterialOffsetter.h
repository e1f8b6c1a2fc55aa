#pragma once

#include <memory>

#include "engine/core/Math.h"

namespace eng {
class Material;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// Scrolls a material's main texture, so a line seems to flow along itself.
struct MaterialOffsetter {
    float scrollSpeed = 1.f;
    /// Offset change per second at speed 1.
    eng::Vector2 offsetDirection{0.1f, 0.f};

    /// A missing material is refused with a warning and the previous one kept.
    void SetMaterial(std::shared_ptr<eng::Material> material);
    /// Moves the offset by one frame's worth; it is never wrapped.
    void UpdateOffset();
    const std::shared_ptr<eng::Material>& material() const { return _runtimeMaterial; }

    static void Reflect(eng::FieldTable<MaterialOffsetter>& f);

private:
    std::shared_ptr<eng::Material> _runtimeMaterial;
};

}  // namespace game
