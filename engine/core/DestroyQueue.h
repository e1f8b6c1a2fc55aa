#pragma once

#include <vector>

#include "engine/core/Ref.h"

namespace eng {

class Component;
class LifeCycle;
class ObjectRegistry;
class SceneObject;
class SystemSet;

/// Destroys objects and components: requests wait for the end-of-frame sweep (or their delay), immediate
/// ones run at once. Until the sweep a doomed object stays findable and reads as alive.
class DestroyQueue {
public:
    DestroyQueue(ObjectRegistry& objects, LifeCycle& life, SystemSet& systems);

    /// Queues `target` (a scene object, its children too, or a component) for the next sweep, or for the
    /// first sweep `delay` seconds of game time from now.
    void Request(Object* target, float delay);
    /// OnDisable then OnDestroy, children too, and the memory goes, now.
    void DestroyNow(Object* target);
    /// Destroys every root in one go (scene unload, teardown): hooks first, memory last.
    void DestroyAll(const std::vector<Ref<SceneObject>>& roots);
    /// Runs the due requests and those their hooks make. False when there was none.
    bool Sweep();

private:
    static void MarkPending(SceneObject& o);
    void DestroyObjectNow(SceneObject& o);
    void DestroyComponentNow(Component& c);
    void FreeDying();

    ObjectRegistry& _objects;
    LifeCycle& _life;
    SystemSet& _systems;
    struct Delayed {
        double due;
        Ref<Object> target;
    };
    std::vector<Ref<Object>> _queue;
    std::vector<Delayed> _delayed;
    int _batch = 0;
};

}  // namespace eng
