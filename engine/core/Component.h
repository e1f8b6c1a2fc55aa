#pragma once

#include <string>

#include "engine/core/Object.h"

namespace eng {

class SceneObject;
class Transform;
class World;
struct TypeInfo;

/// Something attached to a scene object. Plain components have no life-cycle hooks; see Behaviour.
class Component : public Object {
public:
    ~Component() override;

    SceneObject& gameObject() const { return *_object; }
    Transform& transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;
    World& world() const;
    /// True once Destroy was called on it or its object (it still exists until the end of the frame).
    bool IsDestroying() const { return _destroyPending; }
    /// The registered type, when this component's type was registered for loading.
    const TypeInfo* typeInfo() const { return _typeInfo; }
    std::string ToString() const;

protected:
    Component() = default;

private:
    friend class SceneObject;
    friend class World;
    friend class LifeCycle;
    friend class DestroyQueue;
    SceneObject* _object = nullptr;
    const TypeInfo* _typeInfo = nullptr;
    bool _destroyPending = false;
};

}  // namespace eng
