#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/ObjectRegistry.h"
#include "engine/core/SceneObject.h"

namespace eng {

/// Finds objects and components by name, path, tag or type. Objects and components whose destruction is
/// pending are found until the end-of-frame sweep; inactive objects only when asked; a disabled behaviour
/// on an active object is found like an enabled one.
class ObjectFinder {
public:
    explicit ObjectFinder(const ObjectRegistry& objects) : _objects(objects) {}

    /// The first component of type T, in creation order of the objects.
    template <class T>
    T* FindObjectOfType(bool includeInactive) const {
        for (auto& o : _objects.objects())
            if (Searchable(o.get(), includeInactive))
                if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    /// Every component of type T, in creation order of the objects.
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive) const {
        ++s_typeScans;
        std::vector<T*> out;
        for (auto& o : _objects.objects())
            if (Searchable(o.get(), includeInactive))
                for (T* t : o->GetComponents<T>())
                    out.push_back(t);
        return out;
    }
    /// An active object by name, or by slash-separated path from a root.
    SceneObject* Find(std::string_view nameOrPath) const;
    /// Like Find, inactive objects included.
    SceneObject* FindIncludingInactive(std::string_view nameOrPath) const;
    SceneObject* FindWithTag(std::string_view tag) const;
    std::vector<SceneObject*> FindGameObjectsWithTag(std::string_view tag) const;
    std::vector<SceneObject*> RootObjects() const;
    /// FindObjectsOfType calls so far, in every world: each one walks all objects, so a steady frame
    /// should make none.
    static uint64_t typeScans() { return s_typeScans; }

private:
    static inline uint64_t s_typeScans = 0;
    static bool Searchable(const SceneObject* o, bool includeInactive) {
        // A dying object has run OnDestroy; only its memory waits for the rest of its batch.
        return o && !o->_dying && (includeInactive || o->activeInHierarchy());
    }
    const ObjectRegistry& _objects;
};

}  // namespace eng
