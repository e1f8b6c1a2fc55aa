/*
 * Keeps GPU copies of meshes and textures, made when first asked for and refreshed when the source
 * changes. Entries are found by the source's address and hold only a weak owner, so the cache does
 * not keep a mesh or texture alive. Changes are noticed by a content hash for meshes and by a
 * version number for textures. Sweep advances the frame count that limits mesh checks and frees
 * entries whose owner is gone. Everything that touches GL needs the context current, including the
 * destructor.
 */
#include "engine/backend/desktop/GpuResources.h"

#include <algorithm>
#include <cstring>

namespace eng::desktop {

namespace {
// FNV-1a over raw bytes. It takes and returns the running hash, so several arrays can be chained
// into one.
uint64_t Fnv(uint64_t h, const void* data, size_t bytes) {
    auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < bytes; ++i)
        h = (h ^ p[i]) * 1099511628211ull;
    return h;
}
// The length is hashed first, so the same values split differently between neighbouring arrays
// give different results: {1}, {2} is not {1, 2}, {}.
template <class T>
uint64_t FnvVec(uint64_t h, const std::vector<T>& v) {
    const size_t n = v.size();
    h = Fnv(h, &n, sizeof n);
    return v.empty() ? h : Fnv(h, v.data(), v.size() * sizeof(T));
}
// Clamps, then rounds to nearest: 0.5 gives 127.5 + 0.5 = 128, and 1.2 gives 255.
uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
}
}  // namespace

// Covers exactly what Upload copies: positions, normals, the first uv set and the indices. A
// change to other mesh data causes no new upload. Data added to Upload must be added here too.
uint64_t MeshSignature(const eng::Mesh& m) {
    uint64_t h = 14695981039346656037ull;
    h = FnvVec(h, m.vertices);
    h = FnvVec(h, m.normals);
    h = FnvVec(h, m.uv[0]);
    for (auto& s : m.submeshes)
        h = FnvVec(h, s);
    return h;
}

void ColorsToRgba8(const std::vector<Color>& colors, std::vector<uint8_t>& out) {
    out.resize(colors.size() * 4);
    for (size_t i = 0; i < colors.size(); ++i) {
        out[i * 4 + 0] = ToByte(colors[i].r);
        out[i * 4 + 1] = ToByte(colors[i].g);
        out[i * 4 + 2] = ToByte(colors[i].b);
        out[i * 4 + 3] = ToByte(colors[i].a);
    }
}

// One white texel, which Texture returns for a null texture so that callers always have something
// to bind.
GpuResources::GpuResources() {
    glGenTextures(1, &_white);
    glBindTexture(GL_TEXTURE_2D, _white);
    const uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // GL's default minifying filter expects mipmaps, and without them the texture would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GpuResources::~GpuResources() {
    for (auto& [key, e] : _meshes) {
        glDeleteVertexArrays(1, &e.gpu.vao);
        glDeleteBuffers(1, &e.gpu.vbo);
        glDeleteBuffers(1, &e.gpu.ibo);
    }
    for (auto& [key, e] : _textures)
        glDeleteTextures(1, &e.id);
    glDeleteTextures(1, &_white);
}

// Writes the mesh into one vertex and one index buffer. The GL objects are made on the first call
// and refilled later, so their names stay the same when a mesh changes.
void GpuResources::Upload(const eng::Mesh& m, GpuMesh& gpu) {
    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vbo);
        glGenBuffers(1, &gpu.ibo);
    }
    // Interleaved position, normal, uv; meshes without normals or uvs get zeros so one shader fits all.
    std::vector<float> data(m.vertices.size() * 8, 0.f);
    for (size_t i = 0; i < m.vertices.size(); ++i) {
        float* d = &data[i * 8];
        std::memcpy(d, &m.vertices[i], sizeof(Vector3));
        if (i < m.normals.size()) std::memcpy(d + 3, &m.normals[i], sizeof(Vector3));
        if (i < m.uv[0].size()) std::memcpy(d + 6, &m.uv[0][i], sizeof(Vector2));
    }
    std::vector<GLuint> indices;
    gpu.submeshes.clear();
    const auto vertexCount = static_cast<int>(m.vertices.size());
    for (auto& s : m.submeshes) {
        GLsizei start = static_cast<GLsizei>(indices.size());
        // An index past the vertices would read outside the buffer; such triangles are dropped.
        for (size_t t = 0; t + 2 < s.size(); t += 3)
            if (s[t] >= 0 && s[t] < vertexCount && s[t + 1] >= 0 && s[t + 1] < vertexCount && s[t + 2] >= 0 &&
                s[t + 2] < vertexCount)
                indices.insert(indices.end(), {GLuint(s[t]), GLuint(s[t + 1]), GLuint(s[t + 2])});
        // Start and count are in indices, so submeshes of 2 and 3 triangles give {0, 6} and {6,
        // 9}. An empty submesh is recorded too, which keeps the numbering equal to the mesh's.
        gpu.submeshes.push_back({start, static_cast<GLsizei>(indices.size()) - start});
    }
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 GL_STATIC_DRAW);
    // The vertex array records this binding, so it must be bound before and the index buffer must
    // not be unbound while it is.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)),
                 indices.data(), GL_STATIC_DRAW);
    // 8 floats make 32 bytes a vertex: position at 0, normal at 12, uv at 24.
    const GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    glBindVertexArray(0);
}

// Gives the GPU copy, uploading if needed, or null for a missing or empty mesh. With `mayChange`
// false an edit made in place goes unnoticed.
const GpuMesh* GpuResources::Mesh(const std::shared_ptr<const eng::Mesh>& mesh, bool mayChange) {
    if (!mesh || mesh->vertices.empty()) return nullptr;
    auto& e = _meshes[mesh.get()];
    // A new mesh can be given the address of a freed one, so the address alone proves nothing; the
    // owner must be this very object. A new entry has no owner and takes the same path.
    bool stale = e.owner.expired() || e.owner.lock() != mesh;
    if (stale) {
        e.owner = mesh;
        e.gpu.signature = MeshSignature(*mesh);
        e.checkedAt = _frame;
        Upload(*mesh, e.gpu);
    } else if (mayChange && e.checkedAt != _frame) {
        // Once a frame is enough: renderers sharing a mesh would otherwise each read all of it.
        e.checkedAt = _frame;
        uint64_t sig = MeshSignature(*mesh);
        if (sig != e.gpu.signature) {
            e.gpu.signature = sig;
            Upload(*mesh, e.gpu);
        }
    }
    return &e.gpu;
}

GLuint GpuResources::Texture(const std::shared_ptr<Texture2D>& texture) {
    if (!texture) return _white;
    auto& e = _textures[texture.get()];
    bool stale = e.owner.expired() || e.owner.lock() != texture;
    // The version is cheap to compare, so it is tested on each call, with no once-a-frame limit as
    // for meshes.
    if (stale || e.version != texture->version()) {
        if (!e.id) glGenTextures(1, &e.id);
        e.owner = texture;
        e.version = texture->version();
        std::vector<uint8_t> bytes;
        ColorsToRgba8(texture->GetPixels(), bytes);
        glBindTexture(GL_TEXTURE_2D, e.id);
        // Rows are packed without padding, so the unpack alignment is set to 1.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // CPU pixels run bottom row first, which is the order GL expects.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, bytes.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    }
    return e.id;
}

// Belongs once in every frame: Mesh rechecks a changing mesh only after `_frame` has moved on.
// Every 60th call also searches for dead owners, so a GPU copy can outlive its source by up to 60
// calls.
void GpuResources::Sweep() {
    if (++_frame % 60) return;
    for (auto it = _meshes.begin(); it != _meshes.end();) {
        if (it->second.owner.expired()) {
            glDeleteVertexArrays(1, &it->second.gpu.vao);
            glDeleteBuffers(1, &it->second.gpu.vbo);
            glDeleteBuffers(1, &it->second.gpu.ibo);
            it = _meshes.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (it->second.owner.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace eng::desktop
