// What the minimal baseline programs draw meshes with: a mesh uploaded plainly, instanced by model
// matrices, shaded by one colour and one light.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace bench {

/// The program's sources: model matrices at location 3, uniforms uViewProjection, uColor and uToLight.
extern const char* const kBaselineVertex;
extern const char* const kBaselineFragment;

struct BaselineShape {
    GLuint vao = 0, vertices = 0, indices = 0, instances = 0;
    GLsizei count = 0;
};

BaselineShape UploadBaselineShape(const std::vector<eng::Vector3>& positions,
                                  const std::vector<eng::Vector3>& normals,
                                  const std::vector<uint32_t>& indices);
void FreeBaselineShape(BaselineShape& shape);
/// Fills the shape's instance buffer with `models` and draws them.
void DrawBaselineShape(const BaselineShape& shape, const std::vector<eng::Matrix4x4>& models);

}  // namespace bench
