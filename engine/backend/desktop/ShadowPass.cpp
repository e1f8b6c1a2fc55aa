#include "engine/backend/desktop/ShadowPass.h"

#include <cmath>

#include "engine/backend/desktop/LitShading.h"

namespace eng::desktop {

namespace {

const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 aModel;
uniform mat4 uViewProjection;
void main() {
    gl_Position = uViewProjection * aModel * vec4(aPosition, 1.0);
})";

const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

// Metres from the camera the map covers to each side, and along the sun's rays either way. A house's
// rooms fit; what lies further off goes unshadowed.
constexpr float kHalfWidth = 14.f;
constexpr float kHalfDepth = 40.f;

}  // namespace

ShadowPass::~ShadowPass() {
    Resize(0);
}

bool ShadowPass::Init() {
    return _program.Build("shadow depth", kDepthVertex, kDepthFragment);
}

void ShadowPass::Resize(int resolution) {
    if (resolution == _resolution) return;
    if (_fbo) glDeleteFramebuffers(1, &_fbo);
    if (_depth) glDeleteTextures(1, &_depth);
    _fbo = _depth = 0;
    _resolution = resolution;
    if (resolution <= 0) return;
    glGenTextures(1, &_depth);
    glBindTexture(GL_TEXTURE_2D, _depth);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, resolution, resolution, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    // Compared in the sampler, and filtered, so one fetch gives a smoothed edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &_fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _depth, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool ShadowPass::Begin(const SunLight& sun, Vector3 eye, Vector3 forward, int resolution) {
    _active = false;
    if (!sun.present || !sun.castsShadows || resolution <= 0) {
        // Off at the lowest level: the memory goes back too.
        Resize(0);
        return false;
    }
    Resize(resolution);
    if (!_fbo) return false;

    Vector3 along = -glm::normalize(sun.toLight);
    Vector3 up = std::abs(along.y) > 0.99f ? Vector3{0.f, 0.f, 1.f} : Vector3{0.f, 1.f, 0.f};
    Vector3 right = glm::normalize(glm::cross(up, along));
    up = glm::cross(along, right);
    // Centred ahead of the camera, where most of what it sees lies; snapped to whole texels so the
    // shadows' edges hold still as the camera moves.
    Vector3 centre = eye + Vector3{forward.x, 0.f, forward.z} * (kHalfWidth * 0.5f);
    float texel = 2.f * kHalfWidth / static_cast<float>(resolution);
    float cx = std::floor(glm::dot(right, centre) / texel) * texel;
    float cy = std::floor(glm::dot(up, centre) / texel) * texel;
    float cz = glm::dot(along, centre);
    Matrix4x4 m(0.f);
    for (int i = 0; i < 3; ++i) {
        m[i][0] = right[i] / kHalfWidth;
        m[i][1] = up[i] / kHalfWidth;
        m[i][2] = along[i] / kHalfDepth;
    }
    m[3] = Vector4{-cx / kHalfWidth, -cy / kHalfWidth, -cz / kHalfDepth, 1.f};
    _matrix = m;

    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, resolution, resolution);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Thin walls and open boxes cast from either side.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.f);
    _program.Use();
    _program.Set("uViewProjection", _matrix);
    _active = true;
    return true;
}

void ShadowPass::End() {
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace eng::desktop
