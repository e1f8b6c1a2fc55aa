/*
 * Looks objects up by scanning the registry in creation order, or by walking down from a root when
 * the text contains a slash. Searchable filters out emptied slots, dying objects and, where asked,
 * inactive ones. A miss gives null or an empty list.
 */
#include "engine/core/ObjectFinder.h"

namespace eng {

SceneObject* ObjectFinder::FindIncludingInactive(std::string_view nameOrPath) const {
    if (nameOrPath.find('/') != std::string_view::npos) {
        std::string_view path = nameOrPath;
        if (!path.empty() && path[0] == '/') path.remove_prefix(1);
        // "/Arm/Hand/Tip" splits into the root name "Arm" and the remainder "Hand/Tip".
        size_t slash = path.find('/');
        std::string_view rootName = path.substr(0, slash);
        std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        for (Transform* r : _objects.roots()) {
            if (!Searchable(&r->gameObject(), true) || r->gameObject().name != rootName) continue;
            // Roots may share a name, so a failed descent moves on to the next one.
            if (Transform* t = r->Find(rest)) return &t->gameObject();
        }
        return nullptr;
    }
    for (auto& o : _objects.objects())
        if (Searchable(o.get(), true) && o->name == nameOrPath) return o.get();
    return nullptr;
}

// By name, inactive objects are passed over and the scan goes on; by path, just the first match is
// tested for activity.
SceneObject* ObjectFinder::Find(std::string_view nameOrPath) const {
    if (nameOrPath.find('/') != std::string_view::npos) {
        SceneObject* o = FindIncludingInactive(nameOrPath);
        return o && o->activeInHierarchy() ? o : nullptr;
    }
    for (auto& o : _objects.objects())
        if (Searchable(o.get(), false) && o->name == nameOrPath) return o.get();
    return nullptr;
}

SceneObject* ObjectFinder::FindWithTag(std::string_view tag) const {
    for (auto& o : _objects.objects())
        if (Searchable(o.get(), false) && o->tag == tag) return o.get();
    return nullptr;
}

std::vector<SceneObject*> ObjectFinder::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    for (auto& o : _objects.objects())
        if (Searchable(o.get(), false) && o->tag == tag) out.push_back(o.get());
    return out;
}

// Inactive roots are included.
std::vector<SceneObject*> ObjectFinder::RootObjects() const {
    std::vector<SceneObject*> out;
    for (Transform* r : _objects.roots())
        if (Searchable(&r->gameObject(), true)) out.push_back(&r->gameObject());
    return out;
}

}  // namespace eng
