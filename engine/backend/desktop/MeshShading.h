#pragma once

#include "engine/backend/desktop/GlProgram.h"

namespace eng::desktop {

/// Builds one variant of the mesh program: "" plain, "#define TEXTURED\n" sampling the material's
/// texture on unit 0, "#define OUTLINE\n" the widened silhouette. Lit variants include the scene's
/// shading (SceneLights) and read instances as MeshInstances lays them out.
bool BuildMeshProgram(GlProgram& program, const char* name, const char* defines);

}  // namespace eng::desktop
