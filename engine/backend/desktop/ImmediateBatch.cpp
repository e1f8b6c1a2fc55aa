/*
 * Draws triangle lists built on the CPU, using one textured program and one that outputs vertex
 * colours alone. Init has to succeed first, then Begin gives both programs the camera transform
 * before the draws. Draw refills the batch's own buffer each time, while kept streams share its
 * vertex layout but hold their data until the next Upload to them. The batch remembers which
 * program is current, so after other code has bound one, Begin must run again.
 */
#include "engine/backend/desktop/ImmediateBatch.h"

#include <cstddef>

namespace eng::desktop {

namespace {
// The three locations must match the attribute indices set in NewStream.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
    vUv = aUv;
    vColor = aColor;
})";
// With uAlphaOnly the texel's colour is replaced by white, so the vertex colour alone tints the
// shape and the texture only masks it.
const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uAlphaOnly;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTexture, vUv);
    if (uAlphaOnly != 0) t = vec4(1.0, 1.0, 1.0, t.a);
    fragColor = t * vColor;
})";
// Plain panels sample nothing: a software rasteriser's texture fetch over a full-screen dimmer costs
// more than the rest of the HUD together.
const char* kPlainFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
})";
}  // namespace

bool ImmediateBatch::Init() {
    if (!_program.Build("immediate", kVertex, kFragment) ||
        !_plain.Build("immediate plain", kVertex, kPlainFragment))
        return false;
    // The batch takes over both handles and its destructor deletes them, so this stream is not
    // passed to Free.
    Stream own = NewStream();
    _vao = own.vao;
    _vbo = own.vbo;
    return true;
}

ImmediateBatch::Stream ImmediateBatch::NewStream() {
    Stream s;
    glGenVertexArrays(1, &s.vao);
    glGenBuffers(1, &s.vbo);
    // The vertex array records the buffer that is bound when each attribute pointer is set, so
    // both are bound first. Afterwards a draw needs only the vertex array.
    glBindVertexArray(s.vao);
    glBindBuffer(GL_ARRAY_BUFFER, s.vbo);
    const GLsizei stride = sizeof(Vertex2);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex2, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex2, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex2, color)));
    glBindVertexArray(0);
    return s;
}

void ImmediateBatch::Free(Stream& s) {
    if (s.vbo) glDeleteBuffers(1, &s.vbo);
    if (s.vao) glDeleteVertexArrays(1, &s.vao);
    // Clearing the handles makes a second Free of the same stream do nothing.
    s = {};
}

void ImmediateBatch::Upload(Stream& s, const std::vector<Vertex2>& vertices) {
    glBindBuffer(GL_ARRAY_BUFFER, s.vbo);
    auto bytes = static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex2));
    // The store is replaced whole, so the new vertices may be more or fewer than before. The
    // static hint suits data that is drawn over many frames.
    glBufferData(GL_ARRAY_BUFFER, bytes, vertices.empty() ? nullptr : vertices.data(), GL_STATIC_DRAW);
}

void ImmediateBatch::DrawRange(const Stream& s, size_t first, size_t count, GLuint texture) {
    if (count == 0) return;
    if (texture == 0) {
        Use(_plain);
    } else {
        Use(_program);
        // The uniform keeps its value between draws, so an earlier alpha-only draw would otherwise
        // carry over to this one.
        _program.Set("uAlphaOnly", 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture);
    }
    glBindVertexArray(s.vao);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(first), static_cast<GLsizei>(count));
    glBindVertexArray(0);
}

ImmediateBatch::~ImmediateBatch() {
    if (_vbo) glDeleteBuffers(1, &_vbo);
    if (_vao) glDeleteVertexArrays(1, &_vao);
}

void ImmediateBatch::Begin(const Matrix4x4& viewProjection) {
    _plain.Use();
    _plain.Set("uViewProjection", viewProjection);
    _program.Use();
    _program.Set("uViewProjection", viewProjection);
    _program.Set("uTexture", 0);
    // Matches the program bound last above; a stale pointer here would make Use skip a switch that
    // is needed.
    _using = &_program;
}

void ImmediateBatch::Use(GlProgram& program) {
    if (_using == &program) return;
    program.Use();
    _using = &program;
}

void ImmediateBatch::Draw(const std::vector<Vertex2>& vertices, GLuint texture, bool alphaOnly) {
    if (vertices.empty()) return;
    Upload(vertices);
    DrawRange(0, vertices.size(), texture, alphaOnly);
}

void ImmediateBatch::Upload(const std::vector<Vertex2>& vertices) {
    // Only the buffer is bound: the attribute pointers in the vertex array refer to it by name and
    // stay valid when its store is replaced.
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    auto bytes = static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex2));
    // A fresh store per upload lets the driver keep the previous draws' data in flight.
    glBufferData(GL_ARRAY_BUFFER, bytes, vertices.empty() ? nullptr : vertices.data(), GL_STREAM_DRAW);
}

void ImmediateBatch::DrawRange(size_t first, size_t count, GLuint texture, bool alphaOnly) {
    if (count == 0) return;
    Use(_program);
    _program.Set("uAlphaOnly", alphaOnly ? 1 : 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindVertexArray(_vao);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(first), static_cast<GLsizei>(count));
    glBindVertexArray(0);
}

// Corners 0, 1, 2 and 0, 2, 3 share the diagonal from 0 to 2. Six vertices are written because the
// draws use no index buffer.
void AppendQuad(std::vector<Vertex2>& out, const Vector3 (&c)[4], const Vector2 (&uv)[4], Color color) {
    out.push_back({c[0], uv[0], color});
    out.push_back({c[1], uv[1], color});
    out.push_back({c[2], uv[2], color});
    out.push_back({c[0], uv[0], color});
    out.push_back({c[2], uv[2], color});
    out.push_back({c[3], uv[3], color});
}

}  // namespace eng::desktop
