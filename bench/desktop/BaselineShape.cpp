/*
 * Draws many copies of one mesh with a single instanced OpenGL call and a minimal lit shader.
 * Upload records the vertex layout in a vertex array, Draw refills the instance buffer with the
 * model matrices, and Free deletes the lot. All three need a current GL context, and the caller
 * must bind the program and set its uniforms before drawing. Attribute locations in the shader and
 * in Upload must agree.
 */
#include "bench/desktop/BaselineShape.h"

namespace bench {

using namespace eng;

const char* const kBaselineVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in mat4 aModel;
uniform mat4 uViewProjection;
out vec3 vNormal;
void main() {
    vNormal = mat3(aModel) * aNormal;
    gl_Position = uViewProjection * aModel * vec4(aPosition, 1.0);
})";
// With uToLight of unit length, brightness runs from 0.35 facing away to 1.35 facing the light; at
// 60 degrees it is 0.35 + 0.5 = 0.85.
const char* const kBaselineFragment = R"(#version 330 core
in vec3 vNormal;
uniform vec4 uColor;
uniform vec3 uToLight;
out vec4 fragColor;
void main() {
    fragColor = vec4(uColor.rgb * (0.35 + max(dot(normalize(vNormal), uToLight), 0.0)), uColor.a);
})";

BaselineShape UploadBaselineShape(const std::vector<Vector3>& positions, const std::vector<Vector3>& normals,
                                  const std::vector<uint32_t>& indices) {
    BaselineShape s;
    std::vector<float> data;
    for (size_t i = 0; i < positions.size(); ++i) {
        // A vertex without a normal gets one pointing up.
        Vector3 p = positions[i], n = i < normals.size() ? normals[i] : Vector3{0.f, 1.f, 0.f};
        data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
    }
    s.count = static_cast<GLsizei>(indices.size());
    glGenVertexArrays(1, &s.vao);
    glBindVertexArray(s.vao);
    glGenBuffers(1, &s.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, s.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                          reinterpret_cast<void*>(3 * sizeof(float)));
    glGenBuffers(1, &s.indices);
    // The vertex array records this binding, so it must be made while the array is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &s.instances);
    glBindBuffer(GL_ARRAY_BUFFER, s.instances);
    // A mat4 attribute fills four locations, one per column: c = 2 sets location 5 at byte 32.
    // Divisor 1 steps it per instance, not per vertex.
    for (int c = 0; c < 4; ++c) {
        glEnableVertexAttribArray(3 + c);
        glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, sizeof(Matrix4x4),
                              reinterpret_cast<void*>(c * sizeof(Vector4)));
        glVertexAttribDivisor(3 + c, 1);
    }
    glBindVertexArray(0);
    return s;
}

void FreeBaselineShape(BaselineShape& s) {
    glDeleteBuffers(1, &s.vertices);
    glDeleteBuffers(1, &s.indices);
    glDeleteBuffers(1, &s.instances);
    glDeleteVertexArrays(1, &s.vao);
    s = {};
}

void DrawBaselineShape(const BaselineShape& s, const std::vector<Matrix4x4>& models) {
    glBindBuffer(GL_ARRAY_BUFFER, s.instances);
    // Replaces the whole store, so the number of models may change between calls; the vertex array
    // still refers to the same buffer name.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(models.size() * sizeof(Matrix4x4)), models.data(),
                 GL_STREAM_DRAW);
    glBindVertexArray(s.vao);
    glDrawElementsInstanced(GL_TRIANGLES, s.count, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(models.size()));
}

}  // namespace bench
