/*
 * Turns a vertex and a fragment source into a linked GL program and sets its uniforms by name.
 * Build compiles both stages and links them; the setters then look up each location once and reuse
 * it. They write to whichever program is in use, so Use has to come before Set.
 */
#include "engine/backend/desktop/GlProgram.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"

namespace eng::desktop {

namespace {
// Returns the shader, or 0 after logging the driver's message, cut to fit 1024 bytes. A failed
// shader is deleted here, so the caller has nothing to free for it.
GLuint Compile(const char* name, GLenum kind, const char* source) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[1024] = {};
        glGetShaderInfoLog(s, sizeof info, nullptr, info);
        Log::Error("shader {} ({}): {}", name, kind == GL_VERTEX_SHADER ? "vertex" : "fragment", info);
        glDeleteShader(s);
        return 0;
    }
    return s;
}
}  // namespace

GlProgram::~GlProgram() {
    if (_id) glDeleteProgram(_id);
}

bool GlProgram::Build(const char* name, const char* vertexSource, const char* fragmentSource) {
    GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    // Both stages are compiled before this test, so errors in both are logged in one run.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    _id = glCreateProgram();
    glAttachShader(_id, vs);
    glAttachShader(_id, fs);
    glLinkProgram(_id);
    // An attached shader is only marked for deletion and goes away with the program, so no handles
    // need to be kept.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(_id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char info[1024] = {};
        glGetProgramInfoLog(_id, sizeof info, nullptr, info);
        Log::Error("shader {}: link failed: {}", name, info);
        glDeleteProgram(_id);
        // Back to 0 so the destructor does not delete the program a second time.
        _id = 0;
        return false;
    }
    return true;
}

// A name the program lacks gives -1, which is cached too; GL ignores a uniform set at -1.
GLint GlProgram::Location(const char* name) const {
    auto it = _locations.find(name);
    if (it != _locations.end()) return it->second;
    return _locations[name] = glGetUniformLocation(_id, name);
}

// glm stores matrices by column, as GL expects, so no transpose is asked for here or in the 4 x 4
// version.
void GlProgram::Set(const char* name, const glm::mat3& m) const {
    glUniformMatrix3fv(Location(name), 1, GL_FALSE, glm::value_ptr(m));
}

void GlProgram::Set(const char* name, const Matrix4x4& m) const {
    glUniformMatrix4fv(Location(name), 1, GL_FALSE, glm::value_ptr(m));
}
void GlProgram::Set(const char* name, Vector4 v) const {
    glUniform4f(Location(name), v.x, v.y, v.z, v.w);
}
void GlProgram::Set(const char* name, Vector3 v) const {
    glUniform3f(Location(name), v.x, v.y, v.z);
}
void GlProgram::Set(const char* name, Vector2 v) const {
    glUniform2f(Location(name), v.x, v.y);
}
void GlProgram::Set(const char* name, Color c) const {
    glUniform4f(Location(name), c.r, c.g, c.b, c.a);
}
void GlProgram::Set(const char* name, float v) const {
    glUniform1f(Location(name), v);
}
void GlProgram::Set(const char* name, int v) const {
    glUniform1i(Location(name), v);
}

}  // namespace eng::desktop
