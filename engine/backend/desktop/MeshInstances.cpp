/*
 * Streams per-instance matrices through one buffer and points a mesh's vertex array at them for
 * instanced drawing. Upload creates the buffer on first use and must come before Bind.
 */
#include "engine/backend/desktop/MeshInstances.h"

#include <cstddef>

namespace eng::desktop {

MeshInstances::~MeshInstances() {
    if (_vbo) glDeleteBuffers(1, &_vbo);
}

void MeshInstances::Upload(const std::vector<MeshInstance>& instances) {
    if (!_vbo) glGenBuffers(1, &_vbo);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(MeshInstance)),
                 instances.empty() ? nullptr : instances.data(), GL_STREAM_DRAW);
}

// The first instance is built into the attribute offsets, so each run of instances needs its own
// Bind. The vertex array stays bound for the draw that follows.
void MeshInstances::Bind(GLuint vao, size_t first) {
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    const auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
    const size_t base = first * sizeof(MeshInstance);
    for (GLuint c = 0; c < 4; ++c) {
        // A mat4 attribute takes four consecutive locations, one per column; divisor 1 advances it
        // per instance instead of per vertex.
        GLuint loc = kInstanceModelLocation + c;
        glEnableVertexAttribArray(loc);
        glVertexAttribDivisor(loc, 1);
        glVertexAttribPointer(
            loc, 4, GL_FLOAT, GL_FALSE, stride,
            reinterpret_cast<void*>(base + offsetof(MeshInstance, model) + c * sizeof(Vector4)));
    }
    // The normal matrix takes three locations, its columns tightly packed 12 bytes apart.
    for (GLuint c = 0; c < 3; ++c) {
        GLuint loc = kInstanceNormalLocation + c;
        glEnableVertexAttribArray(loc);
        glVertexAttribDivisor(loc, 1);
        glVertexAttribPointer(
            loc, 3, GL_FLOAT, GL_FALSE, stride,
            reinterpret_cast<void*>(base + offsetof(MeshInstance, normalMatrix) + c * sizeof(glm::vec3)));
    }
}

}  // namespace eng::desktop
