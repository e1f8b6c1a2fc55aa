#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Mesh.h"
#include "engine/render/Texture2D.h"

namespace eng::desktop {

/// A mesh in GPU buffers: position, normal and first UV set; one index range per submesh.
struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    struct Range {
        GLsizei offset, count;
    };
    std::vector<Range> submeshes;
    uint64_t signature = 0;
};

/// Meshes and textures uploaded on first use and kept while their owners live. Entries are keyed by
/// address and hold a weak handle, so a new object at a freed address is never drawn with stale data.
class GpuResources {
public:
    GpuResources();
    ~GpuResources();
    GpuResources(const GpuResources&) = delete;
    GpuResources& operator=(const GpuResources&) = delete;

    /// `mayChange`: the mesh is someone's own and may be edited between frames, so its contents are checked.
    const GpuMesh* Mesh(const std::shared_ptr<const eng::Mesh>& mesh, bool mayChange);
    /// Re-uploads when the texture's version moved. Null gives the 1 x 1 white texture.
    GLuint Texture(const std::shared_ptr<Texture2D>& texture);
    GLuint white() const { return _white; }
    /// Drops what belonged to objects that are gone; called once per frame.
    void Sweep();

private:
    struct MeshEntry {
        std::weak_ptr<const eng::Mesh> owner;
        GpuMesh gpu;
        int checkedAt = -1;  // the frame its contents were last compared
    };
    struct TextureEntry {
        std::weak_ptr<Texture2D> owner;
        GLuint id = 0;
        uint64_t version = 0;
        int width = 0, height = 0;
    };
    static void Upload(const eng::Mesh& mesh, GpuMesh& gpu);
    std::unordered_map<const void*, MeshEntry> _meshes;
    std::unordered_map<const void*, TextureEntry> _textures;
    GLuint _white = 0;
    int _frame = 0;
};

/// Cheap content fingerprint of a mesh (positions, normals, uvs, indices).
uint64_t MeshSignature(const eng::Mesh& mesh);

/// Colours (0..1 floats) to RGBA8 bytes, clamped.
void ColorsToRgba8(const std::vector<Color>& colors, std::vector<uint8_t>& out);

}  // namespace eng::desktop
