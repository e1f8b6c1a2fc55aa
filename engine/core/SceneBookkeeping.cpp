/*
 * Keeps the active scene's index and name, and uses one flag on the root object to decide what
 * outlives a scene change. UnloadedRoots lists the roots without it, so a subtree stays or goes
 * whole.
 */
#include "engine/core/SceneBookkeeping.h"

#include "engine/core/Log.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/SceneObject.h"

namespace eng {

void SceneBookkeeping::SetActive(int index, std::string name) {
    _index = index;
    _name = std::move(name);
}

void SceneBookkeeping::DontDestroyOnLoad(SceneObject* object) {
    if (!object) return;
    SceneObject& root = object->transform().root().gameObject();
    if (&root != object)
        Log::Warning("DontDestroyOnLoad only works for root objects; keeping root '{}'", root.name);
    // Set on the root because IsPersistent reads only the root's flag.
    root._persistent = true;
}

std::vector<Ref<SceneObject>> SceneBookkeeping::UnloadedRoots(const ObjectRegistry& objects) const {
    std::vector<Ref<SceneObject>> out;
    for (Transform* r : objects.roots())
        if (!r->gameObject().IsPersistent()) out.emplace_back(&r->gameObject());
    return out;
}

}  // namespace eng
