#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Mesh.h"

namespace eng {

template <class C>
class FieldTable;

/// Names a primitive by its PrimitiveType name ("Cube"); false for an unknown name.
bool PrimitiveFromName(const std::string& name, PrimitiveType& type);

/// The mesh a MeshRenderer draws: a shared one (a primitive, or any mesh handed in) or this object's own.
class MeshFilter : public Component {
public:
    /// The mesh drawn: this filter's own mesh when it has one, else the shared one (may be null).
    std::shared_ptr<const Mesh> sharedMesh() const;
    /// Shares `mesh`; drops this filter's own copy.
    void SetSharedMesh(std::shared_ptr<const Mesh> mesh);
    /// This filter's own mesh, copied from the shared one on first call (empty when there was none), so
    /// editing it leaves the shared primitive alone.
    Mesh& mesh();
    /// Makes `mesh` this filter's own.
    void SetMesh(std::shared_ptr<Mesh> mesh);

    /// The primitive shared, by name; empty for any other mesh.
    std::string primitive() const;
    /// Shares a primitive by name; an unknown name is an error and leaves no mesh.
    void SetPrimitive(std::string name);

    static void Reflect(FieldTable<MeshFilter>& f);

private:
    std::shared_ptr<const Mesh> _shared;
    std::shared_ptr<Mesh> _own;
    std::string _primitive;
};

}  // namespace eng
