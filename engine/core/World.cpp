/*
 * Builds, steps and tears down a world by driving its registry, life cycle, schedulers and systems
 * in a fixed order. Frame makes its world current, drains posted work, runs the fixed steps, then
 * Update, LateUpdate and rendering, with pending starts run before each update phase. Settle works
 * off starts and destroys before rendering and again after the end-of-frame routines.
 */
#include "engine/core/World.h"

#include <cassert>

#include "engine/time/MainThreadQueue.h"
#include "engine/time/Time.h"

namespace eng {

World::World() : _previous(s_current) {
    s_current = this;
}

World::~World() {
    // A separate list, because destroying objects can change the registry's own list of roots.
    std::vector<Ref<SceneObject>> roots;
    for (Transform* r : _objects.roots())
        roots.emplace_back(&r->gameObject());
    _destroys.DestroyAll(roots);
    _objects.Clear();
    _routines.StopAll();
    _invokes.Clear();
    _systems.Clear();
    // Restored only after teardown, as code run by it may ask for the current world.
    s_current = _previous;
}

World& World::Current() {
    assert(s_current && "no current World");
    return *s_current;
}

SceneObject* World::CreateObject(std::string name, Transform* parent) {
    return _objects.Create(*this, std::move(name), parent, _scenes.activeIndex());
}

void World::UnloadSceneObjects() {
    std::vector<Ref<SceneObject>> doomed = _scenes.UnloadedRoots(_objects);
    // Get is checked each time because disabling an earlier object can run code that destroys a
    // later one.
    for (auto& d : doomed)
        if (auto* o = d.Get(); o && o->activeInHierarchy()) _life.Deactivate(*o);
    _destroys.DestroyAll(doomed);
}

void World::Settle() {
    // Either may give the other work: a Start that destroys, an OnDestroy that spawns.
    for (int guard = 0; guard < 16; ++guard) {
        // Both run in every round; work still left after 16 rounds waits for a later call instead
        // of hanging the frame.
        bool started = _life.RunStarts();
        bool destroyed = _destroys.Sweep();
        if (!started && !destroyed) break;
    }
    _objects.Compact();
    _life.Compact();
}

void World::Frame(float unscaledSeconds, double realtimeNow, const std::function<void()>& render) {
    World* saved = s_current;
    s_current = this;
    MainThreadQueue::Drain();
    int steps = Time::BeginFrame(unscaledSeconds, realtimeNow);
    _systems.Walk([](WorldSystem& s) { s.BeginFrame(); });
    for (int s = 0; s < steps; ++s) {
        Time::BeginFixedStep();
        _life.RunStarts();
        _life.RunFixedUpdate();
        _systems.Walk([](WorldSystem& sys) { sys.FixedStep(); });
        _routines.RunFixedStepPass();
        Time::EndFixedStep();
    }
    _life.RunStarts();
    _life.RunUpdate();
    _routines.RunUpdatePass();
    _invokes.Run(Time::timeAsDouble());
    _systems.Walk([](WorldSystem& s) { s.PostUpdate(); });
    // What Update, routines, delayed calls and clicks created starts before LateUpdate.
    _life.RunStarts();
    _life.RunLateUpdate();
    _systems.Walk([](WorldSystem& s) { s.LateUpdate(); });
    Settle();
    if (render) render();
    _routines.RunEndOfFramePass();
    Settle();
    _systems.Walk([](WorldSystem& s) { s.EndOfFrame(); });
    s_current = saved;
}

}  // namespace eng
