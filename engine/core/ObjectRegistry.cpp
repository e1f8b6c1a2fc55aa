/*
 * Owns the objects in creation order and keeps a separate list of root transforms. Removal takes
 * two steps: FreeDying destroys objects but leaves null slots, then Compact closes the gaps, so
 * loops over the objects must expect null in between.
 */
#include "engine/core/ObjectRegistry.h"

#include <algorithm>

#include "engine/core/SceneObject.h"

namespace eng {

ObjectRegistry::ObjectRegistry() = default;
ObjectRegistry::~ObjectRegistry() = default;

SceneObject* ObjectRegistry::Create(World& world, std::string name, Transform* parent, int sceneIndex) {
    auto o = std::unique_ptr<SceneObject>(new SceneObject(world, std::move(name)));
    SceneObject* raw = o.get();
    raw->_sceneIndex = sceneIndex;
    _objects.push_back(std::move(o));
    if (parent) {
        raw->_transform->_parent = parent;
        parent->_children.push_back(raw->_transform);
        raw->_transform->MarkDirty();
    } else {
        _roots.push_back(raw->_transform);
    }
    return raw;
}

void ObjectRegistry::AddRoot(SceneObject& o) {
    _roots.push_back(&o.transform());
}

void ObjectRegistry::RemoveRoot(SceneObject& o) {
    std::erase(_roots, &o.transform());
}

// Slots emptied by FreeDying do not count.
size_t ObjectRegistry::Count() const {
    return std::count_if(_objects.begin(), _objects.end(), [](auto& o) { return o != nullptr; });
}

void ObjectRegistry::FreeDying() {
    // Goes first because the test reads each root's object, which the loop below may free.
    std::erase_if(_roots, [](Transform* t) { return t->gameObject()._dying; });
    for (auto& slot : _objects)
        if (slot && slot->_dying) {
            slot->_transform->_children.clear();
            slot.reset();
            _holes = true;
        }
}

// Positions in the list shift here; without holes the pass is skipped.
void ObjectRegistry::Compact() {
    if (!_holes) return;
    _holes = false;
    std::erase_if(_objects, [](auto& o) { return !o; });
}

void ObjectRegistry::Clear() {
    _objects.clear();
    _roots.clear();
}

}  // namespace eng
