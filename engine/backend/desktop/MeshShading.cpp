/*
 * Holds the GLSL text shared by the mesh programs and compiles it into the variant a caller asks
 * for. `BuildMeshProgram` puts the version line and the caller's defines in front of both stages,
 * so the `#ifdef` branches of the vertex and fragment text agree on what passes between them. The
 * vertex stage takes its model and normal matrices from per-instance attributes, and the lit
 * variants hand world position and normal to the `Shade` function of `SceneLights`.
 */
#include "engine/backend/desktop/MeshShading.h"

#include <string>

#include "engine/backend/desktop/LitShading.h"

namespace eng::desktop {

namespace {

// One source for every mesh program: TEXTURED samples the material's texture; OUTLINE builds the widened
// silhouette, which needs no lighting.
const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
layout(location = 7) in mat3 aNormalMatrix;
uniform mat4 uViewProjection;
#ifdef OUTLINE
uniform float uOutlinePixels;
uniform vec2 uViewport;
#else
out vec3 vNormal;
out vec3 vWorld;
#endif
#ifdef TEXTURED
uniform vec4 uUvTransform;
out vec2 vUv;
#endif
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vec4 clip = uViewProjection * world;
    vec3 n = length(aNormal) > 0.0 ? normalize(aNormalMatrix * aNormal) : vec3(0.0, 1.0, 0.0);
#ifdef OUTLINE
    if (uOutlinePixels > 0.0) {
        // Push the vertex outward on screen by a fixed number of pixels, whatever its distance.
        vec4 clipAlong = uViewProjection * vec4(world.xyz + n * 0.01, 1.0);
        vec2 dir = clipAlong.xy / clipAlong.w - clip.xy / clip.w;
        float len = length(dir);
        if (len > 1e-7) clip.xy += dir / len * uOutlinePixels * 2.0 / uViewport * clip.w;
    }
#else
    vNormal = n;
    vWorld = world.xyz;
#endif
#ifdef TEXTURED
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
#endif
    gl_Position = clip;
})";

// An sRGB value of 0.5 becomes about 0.218 for `Shade` and is turned back afterwards. With `uLit`
// at 0 the colour passes through untouched.
const char* kMeshFragment = R"(
#ifdef OUTLINE
uniform vec4 uColor;
out vec4 fragColor;
void main() {
    fragColor = uColor;
}
#else
in vec3 vNormal;
in vec3 vWorld;
uniform vec4 uColor;
uniform int uLit;
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
out vec4 fragColor;
void main() {
#ifdef TEXTURED
    vec4 c = texture(uTexture, vUv) * uColor;
#else
    vec4 c = uColor;  // the white texture would multiply by exactly one
#endif
    // Light adds in linear colour; authored colours and the screen are sRGB.
    if (uLit != 0) c.rgb = pow(Shade(pow(c.rgb, vec3(2.2)), normalize(vNormal), vWorld), vec3(1.0 / 2.2));
    fragColor = c;
}
#endif
)";

}  // namespace

// The version directive has to come before any other GLSL, so it leads the header. The lighting
// source goes ahead of the fragment text because `Shade` must be declared before `main` calls it.
bool BuildMeshProgram(GlProgram& program, const char* name, const char* defines) {
    std::string header = std::string("#version 330 core\n") + defines;
    return program.Build(name, (header + kMeshVertex).c_str(),
                         (header + SceneLights::ShaderSource() + kMeshFragment).c_str());
}

}  // namespace eng::desktop
