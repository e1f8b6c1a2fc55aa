#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture2D.h"

namespace eng {
class Material;
}

namespace game {

/// The chalk over the board: a private copy of the board picture that wipes clear to transparent, with
/// the small sample the clean count reads. Its pixels live on the CPU, so the board looks the same in the
/// window (uploaded after each wipe) and headless.
class ChalkLayer {
public:
    static constexpr int kSampleSize = 64;

    /// A fresh layer of the picture's size holding its pixels; the picture itself is never written.
    void Reset(const eng::Texture2D& picture);
    void Release();
    bool ready() const { return static_cast<bool>(_layer); }
    const std::shared_ptr<eng::Texture2D>& texture() const { return _layer; }

    /// Draws the layer back through the wipe material: pixels whose centre lies within the brush disc
    /// ("_BrushPos" xy in texture coordinates, squared radius "_Radius") become fully transparent.
    void Wipe(const eng::Material& wipe);
    /// Everything transparent black.
    void Clear();
    /// Box-filtered copy of the layer into the 64 x 64 sample.
    void Sample(eng::Texture2D& sample) const;
    /// Share of the pixels whose alpha byte is exactly 0.
    static float CleanShare(const std::vector<eng::Color>& pixels);

private:
    std::shared_ptr<eng::Texture2D> _layer;
};

}  // namespace game
