#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/DestroyQueue.h"
#include "engine/core/LifeCycle.h"
#include "engine/core/ObjectFinder.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneBookkeeping.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SystemSet.h"
#include "engine/core/WorldSystem.h"
#include "engine/time/InvokeScheduler.h"
#include "engine/time/RoutineScheduler.h"

namespace eng {

/// The face of one world: its objects, their life cycle, the finders, the module systems and the scene
/// bookkeeping, and the frame that runs them. One world is current at a time; the static finds and
/// Destroy use it.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static World* TryCurrent() { return s_current; }

    /// Creates an object; active ones awake their behaviours as components are added.
    SceneObject* CreateObject(std::string name, Transform* parent = nullptr);
    /// Destroys at the end of this frame, before rendering (or after `delay` seconds of game time); children
    /// too. Until then the object and its components are still found.
    void Destroy(Object* target, float delay = 0.f) { _destroys.Request(target, delay); }
    void Destroy(const Ref<SceneObject>& target, float delay = 0.f) { Destroy(target.Get(), delay); }
    /// Destroys at once: OnDisable then OnDestroy, children too.
    void DestroyImmediate(Object* target) { _destroys.DestroyNow(target); }
    /// Keeps a root object (and so its children) across scene loads.
    void DontDestroyOnLoad(SceneObject* object) { _scenes.DontDestroyOnLoad(object); }

    /// The first component of type T on an active object (any object when `includeInactive`).
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        return _finder.FindObjectOfType<T>(includeInactive);
    }
    /// Every component of type T on active objects (every object when `includeInactive`).
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        return _finder.FindObjectsOfType<T>(includeInactive);
    }
    /// An active object by name, or by slash-separated path from a root.
    SceneObject* Find(std::string_view nameOrPath) const { return _finder.Find(nameOrPath); }
    /// Like Find, inactive objects included.
    SceneObject* FindIncludingInactive(std::string_view nameOrPath) const {
        return _finder.FindIncludingInactive(nameOrPath);
    }
    SceneObject* FindWithTag(std::string_view tag) const { return _finder.FindWithTag(tag); }
    std::vector<SceneObject*> FindGameObjectsWithTag(std::string_view tag) const {
        return _finder.FindGameObjectsWithTag(tag);
    }
    std::vector<SceneObject*> RootObjects() const { return _finder.RootObjects(); }
    std::vector<Transform*>& RootTransforms() { return _objects.roots(); }
    /// Objects not yet destroyed, those whose destruction is pending included.
    size_t ObjectCount() const { return _objects.Count(); }

    /// One frame: `unscaledSeconds` of real time; `render` runs after LateUpdate, late starts and deferred
    /// destroys.
    void Frame(float unscaledSeconds, double realtimeNow, const std::function<void()>& render = {});

    RoutineScheduler& routines() { return _routines; }
    InvokeScheduler& invokes() { return _invokes; }

    /// The world's instance of a module service, created on first use.
    template <class S>
    S& System() {
        if (WorldSystem* s = _systems.Find(typeid(S))) return static_cast<S&>(*s);
        return static_cast<S&>(_systems.Add(typeid(S), std::make_unique<S>()));
    }
    template <class S>
    S* TrySystem() const {
        return static_cast<S*>(_systems.Find(typeid(S)));
    }

    /// While a scope lives, new objects do not awake; the loader builds whole trees, then activates them.
    class ConstructionScope {
    public:
        explicit ConstructionScope(World& w) : _w(w) { _w._life.Suspend(); }
        ~ConstructionScope() { _w._life.Resume(); }

    private:
        World& _w;
    };
    /// Awakes and enables an object tree built under a construction scope.
    void ActivateTree(SceneObject& root) { _life.Activate(root); }

    /// The scene new objects belong to.
    int activeSceneIndex() const { return _scenes.activeIndex(); }
    const std::string& activeSceneName() const { return _scenes.activeName(); }
    void SetActiveScene(int index, std::string name) { _scenes.SetActive(index, std::move(name)); }
    /// Disables every object of the old scene, then destroys them all at once; persistent ones stay.
    void UnloadSceneObjects();

    /// Application notifications to every active behaviour.
    void SendApplicationFocus(bool focused) { _life.SendApplicationFocus(_objects, focused); }
    void SendApplicationPause(bool paused) { _life.SendApplicationPause(_objects, paused); }
    void SendApplicationQuit() { _life.SendApplicationQuit(_objects); }

    /// Engine use by SceneObject and Transform.
    void OnHierarchyActiveMaybeChanged(SceneObject& object, bool wasActive) {
        _life.OnHierarchyActiveMaybeChanged(object, wasActive);
    }
    void AddRoot(SceneObject* o) { _objects.AddRoot(*o); }
    void RemoveRoot(SceneObject* o) { _objects.RemoveRoot(*o); }
    void OnComponentAttached(Component& c) { _life.OnComponentAttached(c); }
    void SetBehaviourEnabled(Behaviour& b, bool on) { _life.SetEnabled(b, on); }

private:
    void Settle();

    static inline World* s_current = nullptr;
    World* _previous = nullptr;
    RoutineScheduler _routines;
    InvokeScheduler _invokes;
    SystemSet _systems;
    ObjectRegistry _objects;
    LifeCycle _life{_routines};
    DestroyQueue _destroys{_objects, _life, _systems};
    ObjectFinder _finder{_objects};
    SceneBookkeeping _scenes;
};

}  // namespace eng
