/*
 * Builds scene objects around an owned component list whose first entry is the transform, and
 * tells the world when activity or components change. Ordinary components go through Attach, while
 * a Transform takes over the existing one's place in the hierarchy through ReplaceTransform. Both
 * paths bump StructureVersion.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Reflection.h"
#include "engine/core/StructureVersion.h"
#include "engine/core/World.h"

namespace eng {

SceneObject::SceneObject(World& world, std::string n) : name(std::move(n)), _world(&world) {
    auto t = std::unique_ptr<Transform>(new Transform());
    t->_object = this;
    _transform = t.get();
    // The transform takes slot 0, the slot ReplaceTransform overwrites.
    _components.push_back(std::move(t));
}

SceneObject::~SceneObject() = default;

bool SceneObject::activeInHierarchy() const {
    for (const Transform* t = _transform; t; t = t->parent())
        if (!t->gameObject()._activeSelf) return false;
    return true;
}

bool SceneObject::IsPersistent() const {
    return _transform->root().gameObject()._persistent;
}

void SceneObject::SetActive(bool active) {
    if (active == _activeSelf) return;
    // Read before the flag changes, because the world is handed the earlier state. Under an
    // inactive parent it is false both before and after.
    bool was = activeInHierarchy();
    _activeSelf = active;
    _world->OnHierarchyActiveMaybeChanged(*this, was);
}

void SceneObject::Attach(std::unique_ptr<Component> c, const std::type_info& type) {
    Attach(std::move(c), TypeRegistry::Instance().Find(std::type_index(type)));
}

void SceneObject::Attach(std::unique_ptr<Component> c, const TypeInfo* info) {
    c->_object = this;
    c->_typeInfo = info;
    // Defaults go in before the world is told, since a behaviour on an active object awakes during
    // that call.
    if (info) info->ApplyDefaults(c.get());
    Component& ref = *c;
    _components.push_back(std::move(c));
    StructureVersion::Bump();
    _world->OnComponentAttached(ref);
}

Component* SceneObject::AddComponentInstance(std::unique_ptr<Component> c, const TypeInfo* info) {
    if (auto* t = dynamic_cast<Transform*>(c.get())) {
        // Ownership moves to the Transform pointer, so c must let go first.
        c.release();
        ReplaceTransform(std::unique_ptr<Transform>(t));
        _transform->_typeInfo = info;
        if (info) info->ApplyDefaults(_transform);
        return _transform;
    }
    Component* raw = c.get();
    Attach(std::move(c), info);
    return raw;
}

void SceneObject::ReplaceTransform(std::unique_ptr<Transform> t) {
    Transform* old = _transform;
    t->_object = this;
    t->_localPosition = old->_localPosition;
    t->_localRotation = old->_localRotation;
    t->_localScale = old->_localScale;
    t->_parent = old->_parent;
    t->_children = old->_children;
    for (Transform* c : t->_children)
        c->_parent = t.get();
    auto& siblings = old->_parent ? old->_parent->_children : _world->RootTransforms();
    for (auto& s : siblings)
        if (s == old) s = t.get();
    _transform = t.get();
    // This destroys the old transform, so its parent, children and sibling entry must already be
    // linked to the new one.
    _components[0] = std::move(t);
    StructureVersion::Bump();
    _transform->MarkDirty();
}

}  // namespace eng
