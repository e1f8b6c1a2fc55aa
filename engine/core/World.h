#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/time/InvokeScheduler.h"
#include "engine/time/RoutineScheduler.h"

namespace eng {

/// A module's per-world service (physics, tweens, animators, UI). Created on first use; called in the
/// frame at fixed places.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    /// Lower runs first within a phase.
    virtual int Order() const { return 0; }
    /// After every FixedUpdate of one physics step.
    virtual void FixedStep() {}
    /// After Update, routines and delayed calls.
    virtual void PostUpdate() {}
    /// After every LateUpdate, before rendering.
    virtual void LateUpdate() {}
    /// At the very end of the frame, after deferred destroys.
    virtual void EndOfFrame() {}
    /// An object is about to be destroyed (its components still exist).
    virtual void OnObjectDestroying(SceneObject& /*object*/) {}
};

/// Owns every scene object and runs the frame: the life cycle, fixed steps, routines and delayed calls.
/// One world is current at a time; the static finds and Destroy use it.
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
    /// Destroys at the end of this frame (or after `delay` seconds of game time); children too.
    void Destroy(Object* target, float delay = 0.f);
    void Destroy(const Ref<SceneObject>& target, float delay = 0.f) { Destroy(target.Get(), delay); }
    /// Destroys at once: OnDisable then OnDestroy, children too.
    void DestroyImmediate(Object* target);
    /// Keeps a root object (and so its children) across scene loads.
    void DontDestroyOnLoad(SceneObject* object);

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (auto& o : _objects)
            if (o && !o->_destroyPending && (includeInactive || o->activeInHierarchy()))
                if (auto* t = o->GetComponent<T>()) {
                    if constexpr (std::is_base_of_v<Behaviour, T>)
                        if (!includeInactive && !static_cast<Behaviour*>(t)->enabled()) continue;
                    return t;
                }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& o : _objects)
            if (o && !o->_destroyPending && (includeInactive || o->activeInHierarchy()))
                for (T* t : o->GetComponents<T>())
                    out.push_back(t);
        return out;
    }
    /// An active object by name, or by slash-separated path from a root.
    SceneObject* Find(std::string_view nameOrPath) const;
    /// Like Find, inactive objects included.
    SceneObject* FindIncludingInactive(std::string_view nameOrPath) const;
    SceneObject* FindWithTag(std::string_view tag) const;
    std::vector<SceneObject*> FindGameObjectsWithTag(std::string_view tag) const;
    std::vector<SceneObject*> RootObjects() const;
    std::vector<Transform*>& RootTransforms() { return _roots; }
    size_t ObjectCount() const;

    /// One frame: `unscaledSeconds` of real time; `render` runs between LateUpdate and end of frame.
    void Frame(float unscaledSeconds, double realtimeNow, const std::function<void()>& render = {});

    RoutineScheduler& routines() { return _routines; }
    InvokeScheduler& invokes() { return _invokes; }

    /// The world's instance of a module service, created on first use.
    template <class S>
    S& System() {
        auto it = _systemIndex.find(typeid(S));
        if (it != _systemIndex.end()) return static_cast<S&>(*it->second);
        auto s = std::make_unique<S>();
        S& ref = *s;
        AddSystem(typeid(S), std::move(s));
        return ref;
    }
    template <class S>
    S* TrySystem() const {
        auto it = _systemIndex.find(typeid(S));
        return it == _systemIndex.end() ? nullptr : static_cast<S*>(it->second);
    }

    /// While a scope lives, new objects do not awake; the loader builds whole trees, then activates them.
    class ConstructionScope {
    public:
        explicit ConstructionScope(World& w) : _w(w) { _w._suspend++; }
        ~ConstructionScope() { _w._suspend--; }

    private:
        World& _w;
    };
    /// Awakes and enables an object tree built under a construction scope.
    void ActivateTree(SceneObject& root);

    /// The scene new objects belong to.
    int activeSceneIndex() const { return _activeScene; }
    const std::string& activeSceneName() const { return _activeSceneName; }
    void SetActiveScene(int index, std::string name);
    /// Disables every object of the old scene, then destroys them all at once; persistent ones stay.
    void UnloadSceneObjects();

    /// Application notifications to every active behaviour.
    void SendApplicationFocus(bool focused);
    void SendApplicationPause(bool paused);
    void SendApplicationQuit();

    /// Engine use by SceneObject and Transform.
    void OnHierarchyActiveMaybeChanged(SceneObject& object, bool wasActive);
    void AddRoot(SceneObject* o);
    void RemoveRoot(SceneObject* o);
    void OnComponentAttached(Component& c);
    void SetBehaviourEnabled(Behaviour& b, bool on);

private:
    void AddSystem(std::type_index type, std::unique_ptr<WorldSystem> system);
    void Activate(SceneObject& o);
    void Deactivate(SceneObject& o);
    void AwakeAndEnable(Behaviour& b);
    void RegisterTicks(Behaviour& b);
    void FlushTickInserts();
    void SweepDying();
    void DisableBehaviour(Behaviour& b);
    void RunStarts();
    template <class F>
    void RunTick(std::vector<Behaviour*>& list, uint8_t bit, F call);
    void DestroyObjectNow(SceneObject& o);
    void DestroyComponentNow(Component& c);
    void MarkDestroy(SceneObject& o);
    void ProcessDestroys();
    void Compact();
    template <class F>
    void ForEachActiveBehaviour(F f);

    static inline World* s_current = nullptr;
    World* _previous = nullptr;
    std::vector<std::unique_ptr<SceneObject>> _objects;
    std::vector<Transform*> _roots;
    std::vector<Behaviour*> _update, _fixed, _late, _pendingStart;
    std::vector<Ref<Object>> _destroyQueue;
    struct DelayedDestroy {
        double due;
        Ref<Object> target;
    };
    std::vector<DelayedDestroy> _delayedDestroys;
    std::vector<std::unique_ptr<WorldSystem>> _systems;
    std::unordered_map<std::type_index, WorldSystem*> _systemIndex;
    RoutineScheduler _routines;
    InvokeScheduler _invokes;
    uint64_t _nextSeq = 1;
    int _suspend = 0;
    int _activeScene = 0;
    std::string _activeSceneName;
    std::vector<Behaviour*> _tickInserts;
    int _batchDestroy = 0;
    bool _ticking = false;
    bool _needsCompact = false;
    bool _tearingDown = false;
};

}  // namespace eng
