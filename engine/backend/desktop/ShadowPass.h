#pragma once

#include <epoxy/gl.h>

#include "engine/backend/desktop/GlProgram.h"
#include "engine/core/Math.h"

namespace eng::desktop {

struct SunLight;

/// The sun's shadow map: one depth texture seen straight down the sun's rays over the area around the
/// camera, drawn before the camera's own pass. Its size follows the quality level; off at the lowest.
class ShadowPass {
public:
    ShadowPass() = default;
    ShadowPass(const ShadowPass&) = delete;
    ShadowPass& operator=(const ShadowPass&) = delete;
    ~ShadowPass();

    bool Init();
    /// Binds the map for drawing casters around `eye`, looking along `forward`, with the depth program in
    /// use (instanced meshes, as the mesh programs take them). False, and nothing bound, when the sun
    /// casts no shadows or the quality level has them off; the map then reads as unused.
    bool Begin(const SunLight& sun, Vector3 eye, Vector3 forward, int resolution);
    /// Leaves the map; the caller binds its own target again.
    void End();

    /// True between a successful Begin and the next Begin: the map holds this camera's shadows.
    bool active() const { return _active; }
    /// World to the map's clip space (-1..1 on every axis).
    const Matrix4x4& matrix() const { return _matrix; }
    GLuint texture() const { return _depth; }
    int resolution() const { return _resolution; }

private:
    void Resize(int resolution);

    GlProgram _program;
    GLuint _fbo = 0, _depth = 0;
    int _resolution = 0;
    bool _active = false;
    Matrix4x4 _matrix{1.f};
};

}  // namespace eng::desktop
