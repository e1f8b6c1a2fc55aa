#pragma once

#include <epoxy/gl.h>

#include <vector>

#include "engine/core/Math.h"

namespace eng::desktop {

/// Per-object data of an instanced mesh draw: where the object is and how its normals turn.
struct MeshInstance {
    Matrix4x4 model;
    glm::mat3 normalMatrix;
};

/// Vertex attribute locations the mesh programs read instance data from.
static_assert(sizeof(MeshInstance) == 25 * sizeof(float), "instance attributes read it tightly packed");

inline constexpr GLuint kInstanceModelLocation = 3;   // four columns: 3..6
inline constexpr GLuint kInstanceNormalLocation = 7;  // three columns: 7..9

/// One buffer of instance data, refilled once per camera, that mesh vertex arrays read per instance.
class MeshInstances {
public:
    MeshInstances() = default;
    MeshInstances(const MeshInstances&) = delete;
    MeshInstances& operator=(const MeshInstances&) = delete;
    ~MeshInstances();

    /// Replaces the buffer's contents; a fresh store each time so the last camera's draws keep theirs.
    void Upload(const std::vector<MeshInstance>& instances);
    /// Points `vao`'s instance attributes at the instances from `first` on.
    void Bind(GLuint vao, size_t first);

private:
    GLuint _vbo = 0;
};

}  // namespace eng::desktop
