#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace game {

/// Base of a scene's single manager: the first instance wins and a later one destroys its own object.
/// It ends with its scene. A subclass that overrides Awake calls this one first.
template <class T>
class Singleton : public eng::Behaviour {
public:
    /// The live instance, or null.
    static T* Instance() { return _instance.Get(); }

protected:
    void Awake() override {
        if (T* live = _instance.Get(); live && live != this) {
            world().Destroy(&gameObject());
            return;
        }
        _instance = static_cast<T*>(this);
    }

private:
    static inline eng::Ref<T> _instance;
};

}  // namespace game
