/*
 * Holds either a mesh shared with other objects or one private to this filter, plus a name when
 * the shared mesh was set as a primitive. Reads prefer the private mesh, and the first call for a
 * writable one clones the shared mesh. Each change clears the state it replaces, so the name is
 * non-empty only while that primitive is the mesh drawn.
 */
#include "engine/render/MeshFilter.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

namespace eng {

bool PrimitiveFromName(const std::string& name, PrimitiveType& type) {
    static const std::pair<const char*, PrimitiveType> names[] = {
        {"Sphere", PrimitiveType::Sphere},     {"Capsule", PrimitiveType::Capsule},
        {"Cylinder", PrimitiveType::Cylinder}, {"Cube", PrimitiveType::Cube},
        {"Plane", PrimitiveType::Plane},       {"Quad", PrimitiveType::Quad}};
    for (auto& [n, t] : names)
        if (name == n) {
            type = t;
            return true;
        }
    return false;
}

std::shared_ptr<const Mesh> MeshFilter::sharedMesh() const {
    if (_own) return _own;
    return _shared;
}

void MeshFilter::SetSharedMesh(std::shared_ptr<const Mesh> mesh) {
    _shared = std::move(mesh);
    _own.reset();
    _primitive.clear();
}

Mesh& MeshFilter::mesh() {
    if (!_own) {
        _own = _shared ? std::make_shared<Mesh>(*_shared) : std::make_shared<Mesh>();
        // The caller can now edit the mesh, so it no longer counts as the primitive.
        _primitive.clear();
    }
    return *_own;
}

void MeshFilter::SetMesh(std::shared_ptr<Mesh> mesh) {
    _own = std::move(mesh);
    _shared.reset();
    _primitive.clear();
}

std::string MeshFilter::primitive() const {
    return _primitive;
}

void MeshFilter::SetPrimitive(std::string name) {
    // Also drops the own mesh, which would otherwise hide the primitive set below.
    SetSharedMesh(nullptr);
    if (name.empty()) return;
    PrimitiveType type;
    if (!PrimitiveFromName(name, type)) {
        Log::Error("MeshFilter on {}: unknown primitive \"{}\"", gameObject().name, name);
        return;
    }
    _shared = Mesh::Primitive(type);
    _primitive = name;
}

void MeshFilter::Reflect(FieldTable<MeshFilter>& f) {
    f.AddProperty<std::string>("primitive", &MeshFilter::primitive, &MeshFilter::SetPrimitive, std::string{});
}

}  // namespace eng
