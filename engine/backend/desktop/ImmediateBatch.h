#pragma once

#include <epoxy/gl.h>

#include <vector>

#include "engine/backend/desktop/GlProgram.h"
#include "engine/core/Math.h"

namespace eng::desktop {

/// One vertex of geometry built on the CPU each frame (UI, text, lines, trails, particles).
struct Vertex2 {
    Vector3 position;
    Vector2 uv;
    Color color;
};

/// Streams CPU-built triangles through one buffer with an unlit, textured, vertex-coloured program.
class ImmediateBatch {
public:
    /// A vertex buffer kept between frames: what was uploaded to it draws again without a new upload.
    struct Stream {
        GLuint vao = 0, vbo = 0;
    };

    bool Init();
    ~ImmediateBatch();

    /// Sets the transform and texture for the following draws.
    void Begin(const Matrix4x4& viewProjection);
    /// Draws `vertices` as a triangle list with `texture`; `alphaOnly` samples only alpha (glyphs, masks).
    void Draw(const std::vector<Vertex2>& vertices, GLuint texture, bool alphaOnly = false);
    /// Fills the buffer once for several DrawRange calls.
    void Upload(const std::vector<Vertex2>& vertices);
    /// Draws `count` uploaded vertices from `first` on.
    void DrawRange(size_t first, size_t count, GLuint texture, bool alphaOnly = false);

    /// A new kept buffer laid out as this batch's own; give it back with Free.
    static Stream NewStream();
    static void Free(Stream& stream);
    static void Upload(Stream& stream, const std::vector<Vertex2>& vertices);
    /// Draws from a kept buffer with this batch's program (Begin first); texture 0 draws the vertex
    /// colours alone.
    void DrawRange(const Stream& stream, size_t first, size_t count, GLuint texture);

private:
    /// Switches program only when needed: between Begin and the draws nothing else uses one.
    void Use(GlProgram& program);

    GlProgram _program, _plain;
    GlProgram* _using = nullptr;
    GLuint _vao = 0, _vbo = 0;
};

/// Appends two triangles for a quad given corners bottom-left, top-left, top-right, bottom-right.
void AppendQuad(std::vector<Vertex2>& out, const Vector3 (&corners)[4], const Vector2 (&uvs)[4], Color color);

}  // namespace eng::desktop
