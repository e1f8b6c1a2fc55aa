#pragma once

#include <vector>

#include "engine/backend/desktop/GlProgram.h"
#include "engine/core/Math.h"

namespace eng {
class World;
}

namespace eng::desktop {

class ShadowPass;

/// The sun: the first enabled directional light.
struct SunLight {
    bool present = false;
    Vector3 toLight{0.f, 1.f, 0.f};
    /// Linear colour times intensity.
    Vector3 color{0.f};
    bool castsShadows = false;
    bool softShadows = false;
    float shadowStrength = 1.f;
};

/// The lights that shade meshes this frame: the sun, the point lights near the camera and the sky's
/// ambient. Shading is done in linear colour and written back as sRGB.
class SceneLights {
public:
    /// Point lights beyond this many, counted from the camera out, are left out.
    static constexpr int kMaxPointLights = 4;

    /// GLSL: `vec3 Shade(vec3 linearAlbedo, vec3 normal, vec3 worldPosition)` and its uniforms, for a
    /// fragment shader to include before its main.
    static const char* ShaderSource();

    /// Gathers the world's enabled lights.
    void Collect(World& world);
    /// Sets the shading uniforms of `program` for a camera at `eye`; the shadow map goes on unit 1.
    void Apply(const GlProgram& program, Vector3 eye, const ShadowPass& shadow);
    const SunLight& sun() const { return _sun; }

private:
    struct Point {
        Vector3 position;
        float range;
        Vector3 color;
    };
    SunLight _sun;
    std::vector<Point> _points;
    std::vector<Point> _nearest;
    std::vector<float> _packedPositions, _packedColors;
};

/// sRGB to linear, per channel.
Vector3 ToLinear(Color c);

}  // namespace eng::desktop
