/*
 * Gathers the world's lights and hands them to the GLSL shading function that mesh fragment
 * shaders include. Collect rebuilds the sun and the full list of point lights; Apply then picks
 * the lights that matter for one eye position and sets them on one program. Apply leaves the
 * collected lights unchanged, so it can run for several programs or cameras after a single
 * Collect. The remaining vectors are scratch space that keeps its capacity between calls.
 */
#include "engine/backend/desktop/LitShading.h"

#include <algorithm>
#include <cmath>

#include "engine/backend/desktop/ShadowPass.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Light.h"
#include "engine/render/RenderLists.h"

namespace eng::desktop {

namespace {

// The array size 4 must equal kMaxPointLights. A point light fades by the square of 1 - (distance
// / range)^2: at half its range that is 0.75 squared, about 0.56. The shoulder leaves light up to
// 0.75 alone and bends the rest towards a limit of 1.1, so 1.1 comes out as 0.925. With no lights
// the albedo is returned unshaded, without even the ambient.
const char* kShadeSource = R"(
uniform int uLightsOn;
uniform vec3 uEye;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uSunToLight;
uniform vec3 uSunColor;
uniform int uPointCount;
uniform vec4 uPointPositions[4];
uniform vec3 uPointColors[4];
uniform int uShadowOn;
uniform int uShadowSoft;
uniform float uShadowStrength;
uniform float uShadowTexel;
uniform mat4 uShadowMatrix;
uniform sampler2DShadow uShadowMap;

float SunShadow(vec3 world, vec3 n) {
    if (uShadowOn == 0) return 1.0;
    // Pushing the sample off the surface keeps it from shadowing itself.
    vec3 p = (uShadowMatrix * vec4(world + n * 0.04, 1.0)).xyz * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    p.z -= 0.002;
    // Each tap already blends four texels' comparisons; soft shadows spread four taps.
    float lit;
    if (uShadowSoft != 0) {
        float d = uShadowTexel * 0.75;
        lit = 0.25 * (texture(uShadowMap, p + vec3(-d, -d, 0.0)) + texture(uShadowMap, p + vec3(d, -d, 0.0)) +
                      texture(uShadowMap, p + vec3(-d, d, 0.0)) + texture(uShadowMap, p + vec3(d, d, 0.0)));
    } else {
        lit = texture(uShadowMap, p);
    }
    return mix(1.0, lit, uShadowStrength);
}

vec3 Shade(vec3 albedo, vec3 n, vec3 world) {
    if (uLightsOn == 0) return albedo;
    vec3 v = normalize(uEye - world);
    vec3 light = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    vec3 specular = vec3(0.0);
    float sunFacing = dot(n, uSunToLight);
    if (sunFacing > 0.0) {
        vec3 sun = uSunColor * SunShadow(world, n);
        light += sun * sunFacing;
        specular += sun * pow(max(dot(n, normalize(uSunToLight + v)), 0.0), 24.0);
    }
    for (int i = 0; i < uPointCount; ++i) {
        vec3 d = uPointPositions[i].xyz - world;
        float distance = length(d);
        vec3 l = d / max(distance, 1e-4);
        float falloff = clamp(1.0 - pow(distance / uPointPositions[i].w, 2.0), 0.0, 1.0);
        vec3 c = uPointColors[i] * falloff * falloff;
        float facing = max(dot(n, l), 0.0);
        light += c * facing;
        if (facing > 0.0) specular += c * pow(max(dot(n, normalize(l + v)), 0.0), 24.0);
    }
    // A soft shoulder instead of a hard clip, so where the sun and a lamp meet a surface keeps its colour.
    vec3 over = max(light - 0.75, 0.0);
    light = min(light, 0.75) + over / (1.0 + over / 0.35);
    return albedo * light + specular * 0.1;
}
)";

// Soft light from the sky above, a dimmer bounce from the floor below (linear).
constexpr Vector3 kSkyAmbient{0.3f, 0.31f, 0.34f};
constexpr Vector3 kGroundAmbient{0.15f, 0.14f, 0.12f};

}  // namespace

Vector3 ToLinear(Color c) {
    // A negative base with a fractional exponent would give NaN, hence the clamp at 0. The power
    // 2.2 approximates the sRGB curve: 0.5 becomes about 0.22.
    return {std::pow(std::max(c.r, 0.f), 2.2f), std::pow(std::max(c.g, 0.f), 2.2f),
            std::pow(std::max(c.b, 0.f), 2.2f)};
}

const char* SceneLights::ShaderSource() {
    return kShadeSource;
}

void SceneLights::Collect(World& world) {
    // Both are reset first, so lights that have gone or been disabled since the last call don't
    // linger.
    _sun = {};
    _points.clear();
    for (Light* l : world.System<RenderLists>().lights()) {
        if (!l->isActiveAndEnabled() || l->intensity <= 0.f) continue;
        Vector3 color = ToLinear(l->color) * l->intensity;
        if (l->type == LightType::Directional) {
            // The first directional light in list order wins; later ones are dropped, not treated
            // as points.
            if (_sun.present) continue;
            _sun.present = true;
            // The light shines along its forward axis, while the shader needs the direction from
            // the surface back to the light.
            _sun.toLight = glm::normalize(-l->transform().forward());
            _sun.color = color;
            _sun.castsShadows = l->shadows != LightShadows::None;
            _sun.softShadows = l->shadows == LightShadows::Soft;
            _sun.shadowStrength = Mathf::Clamp01(l->shadowStrength);
        } else if (l->range > 0.f) {
            // Spot and area lights shade as points; the rooms use points.
            _points.push_back({l->transform().position(), l->range, color});
        }
    }
}

void SceneLights::Apply(const GlProgram& p, Vector3 eye, const ShadowPass& shadow) {
    const bool any = _sun.present || !_points.empty();
    // Set before the early return, so a program that had lights earlier doesn't keep them on. With
    // 0 here Shade reads none of the other uniforms.
    p.Set("uLightsOn", any ? 1 : 0);
    if (!any) return;
    p.Set("uEye", eye);
    p.Set("uSkyAmbient", kSkyAmbient);
    p.Set("uGroundAmbient", kGroundAmbient);
    p.Set("uSunToLight", _sun.toLight);
    // With point lights but no sun, black switches the sun's share off in the shader.
    p.Set("uSunColor", _sun.present ? _sun.color : Vector3{0.f});

    // Sorting works on a copy, so the full list is still there for the next camera.
    _nearest = _points;
    auto nearer = [&](const Point& a, const Point& b) {
        // Compares the distance to the edge of each light's reach, not to its centre. A light 10
        // away with range 8 scores 2 and beats one 5 away with range 1, which scores 4; inside a
        // light's range the score is negative.
        return glm::length(a.position - eye) - a.range < glm::length(b.position - eye) - b.range;
    };
    if (_nearest.size() > kMaxPointLights) {
        std::partial_sort(_nearest.begin(), _nearest.begin() + kMaxPointLights, _nearest.end(), nearer);
        _nearest.resize(kMaxPointLights);
    }
    _packedPositions.clear();
    _packedColors.clear();
    for (const Point& pt : _nearest) {
        // The range travels in w, where the shader divides by it; Collect lets no point light with
        // a range of 0 or less through.
        _packedPositions.insert(_packedPositions.end(),
                                {pt.position.x, pt.position.y, pt.position.z, pt.range});
        _packedColors.insert(_packedColors.end(), {pt.color.x, pt.color.y, pt.color.z});
    }
    const auto count = static_cast<GLsizei>(_nearest.size());
    p.Set("uPointCount", static_cast<int>(count));
    if (count > 0) {
        // glUniform calls write to the program in use, so `p` must be current when Apply runs.
        glUniform4fv(glGetUniformLocation(p.id(), "uPointPositions"), count, _packedPositions.data());
        glUniform3fv(glGetUniformLocation(p.id(), "uPointColors"), count, _packedColors.data());
    }

    p.Set("uShadowOn", shadow.active() ? 1 : 0);
    // Set even without shadows: left on unit 0, the shadow sampler would share a unit with an
    // ordinary sampler there, and GL rejects draws where two sampler types use one unit.
    p.Set("uShadowMap", 1);
    // The rest can stay stale, since SunShadow returns 1.0 before reading any of it.
    if (!shadow.active()) return;
    p.Set("uShadowMatrix", shadow.matrix());
    p.Set("uShadowSoft", _sun.softShadows ? 1 : 0);
    p.Set("uShadowStrength", _sun.shadowStrength);
    // The width of one texel in texture coordinates, 1/2048 for a map of 2048; it scales the
    // spread of the soft taps.
    p.Set("uShadowTexel", 1.f / static_cast<float>(shadow.resolution()));
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadow.texture());
    // Back to unit 0, so that a later bind that doesn't choose a unit can't replace the shadow
    // map.
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace eng::desktop
