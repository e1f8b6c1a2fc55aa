#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace eng {

class World;

/// A named node of the scene: tag, layer, active flag, a transform and a list of components.
class SceneObject : public Object {
public:
    ~SceneObject() override;

    std::string name;
    std::string tag = "Untagged";

    int layer() const { return _layer; }
    void SetLayer(int layer) {
        if (layer != _layer) ++s_layerChanges;
        _layer = layer;
    }
    /// Counts layer changes on any object: while it stands still, no layer has changed.
    static uint64_t LayerChanges() { return s_layerChanges; }
    bool CompareTag(std::string_view t) const { return tag == t; }

    Transform& transform() const { return *_transform; }
    World& world() const { return *_world; }

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const;
    /// Activation awakes and enables behaviours (children too); deactivation disables them and stops
    /// their routines.
    void SetActive(bool active);
    /// True once Destroy was called on it or a parent; it is still found until the end-of-frame sweep.
    bool IsDestroying() const { return _destroyPending; }
    /// Build index of the scene it belongs to; -1 once kept across scene loads.
    int sceneIndex() const { return IsPersistent() ? -1 : _sceneIndex; }
    bool IsPersistent() const;

    /// Adds a component. On an active object a behaviour awakes and enables before this returns.
    /// Adding a Transform subclass replaces the object's transform.
    template <class T, class... A>
    T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        if constexpr (std::is_base_of_v<Transform, T>) {
            auto t = std::unique_ptr<T>(new T(std::forward<A>(args)...));
            T* raw = t.get();
            ReplaceTransform(std::move(t));
            return raw;
        } else {
            auto c = std::unique_ptr<T>(new T(std::forward<A>(args)...));
            T* raw = c.get();
            Attach(std::move(c), typeid(T));
            return raw;
        }
    }
    /// Adds a component created elsewhere (the loader's factories).
    Component* AddComponentInstance(std::unique_ptr<Component> c, const TypeInfo* info);

    /// The first component of type T; one whose destruction is pending is found until the end-of-frame sweep.
    template <class T>
    T* GetComponent() const {
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    bool TryGetComponent(T*& out) const {
        out = GetComponent<T>();
        return out != nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    /// This object first, then descendants depth-first; inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* c : _transform->children())
            if (auto* t = c->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    /// This object first, then ancestors.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const Transform* t = _transform; t; t = t->parent()) {
            const SceneObject& o = t->gameObject();
            if (!includeInactive && !o.activeInHierarchy()) continue;
            if (auto* c = o.GetComponent<T>()) return c;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }
    std::string ToString() const { return name; }

private:
    friend class World;
    friend class Transform;
    friend class ObjectRegistry;
    friend class LifeCycle;
    friend class DestroyQueue;
    friend class ObjectFinder;
    friend class SceneBookkeeping;
    SceneObject(World& world, std::string name);
    void Attach(std::unique_ptr<Component> c, const std::type_info& type);
    void Attach(std::unique_ptr<Component> c, const TypeInfo* info);
    void ReplaceTransform(std::unique_ptr<Transform> t);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (Transform* c : _transform->children())
            c->gameObject().CollectInChildren<T>(out, includeInactive);
    }

    World* _world;
    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
    int _layer = 0;
    static inline uint64_t s_layerChanges = 0;
    int _sceneIndex = 0;
    bool _activeSelf = true;
    bool _destroyPending = false;
    bool _dying = false;
    bool _persistent = false;
};

}  // namespace eng
