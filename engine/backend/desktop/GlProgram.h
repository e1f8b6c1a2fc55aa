#pragma once

#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

#include "engine/core/Math.h"

namespace eng::desktop {

/// A linked GLSL program with cached-at-use uniform setters.
class GlProgram {
public:
    GlProgram() = default;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    ~GlProgram();

    /// Compiles and links; false with the driver's message logged.
    bool Build(const char* name, const char* vertexSource, const char* fragmentSource);
    void Use() const { glUseProgram(_id); }
    GLuint id() const { return _id; }

    void Set(const char* name, const Matrix4x4& m) const;
    void Set(const char* name, Vector4 v) const;
    void Set(const char* name, Vector3 v) const;
    void Set(const char* name, Vector2 v) const;
    void Set(const char* name, Color c) const;
    void Set(const char* name, float v) const;
    void Set(const char* name, int v) const;
    void Set(const char* name, const glm::mat3& m) const;

private:
    /// Names are string literals, so their addresses key the cache.
    GLint Location(const char* name) const;
    GLuint _id = 0;
    mutable std::unordered_map<const char*, GLint> _locations;
};

}  // namespace eng::desktop
