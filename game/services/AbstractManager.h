#pragma once

#include <string>
#include <typeinfo>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace game {

/// Base of every kit manager: one live instance per type, found in the loaded scenes or created on
/// demand, kept across scene loads. A copy created while an instance lives destroys its own object.
template <class T>
class AbstractManager : public eng::Behaviour {
public:
    /// The live instance; never null (creates an object named after the type when there is none).
    static T& Instance() {
        if (T* live = _instance.Get()) return *live;
        eng::World& world = eng::World::Current();
        if (T* found = world.FindObjectOfType<T>()) {
            Adopt(*found);
            return *found;
        }
        eng::SceneObject* object = world.CreateObject(ManagerName());
        T* created = object->AddComponent<T>();
        // An object created active has awoken by now; adopt in case it was built under a suspended scope.
        if (!_instance.Get()) Adopt(*created);
        return *_instance.Get();
    }
    /// The live instance, or null; never creates one.
    static T* TryInstance() { return _instance.Get(); }

protected:
    void Awake() override {
        T* self = static_cast<T*>(this);
        T* live = _instance.Get();
        if (live && live != self) {
            _duplicate = true;
            SetEnabled(false);
            world().Destroy(&gameObject());
            return;
        }
        Adopt(*self);
    }
    /// True for a copy that found another instance alive; subclasses skip their own set-up then.
    bool IsDuplicate() const { return _duplicate; }

private:
    static void Adopt(T& instance) {
        _instance = eng::Ref<T>(&instance);
        instance.world().DontDestroyOnLoad(&instance.gameObject());
    }
    static std::string ManagerName() {
        if (const eng::TypeInfo* info = eng::TypeRegistry::Instance().Find<T>()) return info->name;
        return typeid(T).name();
    }

    static inline eng::Ref<T> _instance;
    bool _duplicate = false;
};

}  // namespace game
