#include "engine/core/World.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"
#include "engine/time/MainThreadQueue.h"
#include "engine/time/Time.h"

namespace eng {

namespace {
void InsertBySeq(std::vector<Behaviour*>& list, Behaviour* b, uint64_t (*seqOf)(const Behaviour*)) {
    // Creation order; a new behaviour is nearly always the newest, so look from the back.
    uint64_t seq = seqOf(b);
    auto it = list.end();
    while (it != list.begin()) {
        auto prev = it - 1;
        if (*prev && seqOf(*prev) < seq) break;
        it = prev;
    }
    list.insert(it, b);
}
}  // namespace

World::World() : _previous(s_current) {
    s_current = this;
}

World::~World() {
    _tearingDown = true;
    std::vector<Ref<SceneObject>> roots;
    for (Transform* r : _roots)
        roots.emplace_back(&r->gameObject());
    _batchDestroy++;
    for (auto& r : roots)
        if (auto* o = r.Get()) DestroyObjectNow(*o);
    _batchDestroy--;
    SweepDying();
    _objects.clear();
    _routines.StopAll();
    _invokes.Clear();
    _systemIndex.clear();
    _systems.clear();
    s_current = _previous;
}

World& World::Current() {
    assert(s_current && "no current World");
    return *s_current;
}

SceneObject* World::CreateObject(std::string name, Transform* parent) {
    auto o = std::unique_ptr<SceneObject>(new SceneObject(*this, std::move(name)));
    SceneObject* raw = o.get();
    raw->_sceneIndex = _activeScene;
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

void World::AddRoot(SceneObject* o) {
    _roots.push_back(&o->transform());
}
void World::RemoveRoot(SceneObject* o) {
    std::erase(_roots, &o->transform());
}

size_t World::ObjectCount() const {
    return std::count_if(_objects.begin(), _objects.end(), [](auto& o) { return o && !o->_destroyPending; });
}

void World::OnComponentAttached(Component& c) {
    auto* b = dynamic_cast<Behaviour*>(&c);
    if (!b) return;
    b->_seq = _nextSeq++;
    if (_suspend == 0 && c.gameObject().activeInHierarchy()) AwakeAndEnable(*b);
}

void World::AwakeAndEnable(Behaviour& b) {
    SceneObject& o = b.gameObject();
    if (b._destroyPending) return;
    if (!b._awoken) {
        b._awoken = true;
        if (_ticking)
            _tickInserts.push_back(&b);
        else
            RegisterTicks(b);
        b.Awake();
        if (!o.activeInHierarchy() || b._destroyPending) return;
    }
    if (b._enabled && !b._enabledCalled) {
        b._enabledCalled = true;
        if (!b._started && !b._startPending) {
            b._startPending = true;
            _pendingStart.push_back(&b);
        }
        b.OnEnable();
    }
}

void World::RegisterTicks(Behaviour& b) {
    auto seqOf = [](const Behaviour* x) { return x->_seq; };
    InsertBySeq(_update, &b, seqOf);
    InsertBySeq(_fixed, &b, seqOf);
    InsertBySeq(_late, &b, seqOf);
}

void World::FlushTickInserts() {
    std::vector<Behaviour*> pending;
    pending.swap(_tickInserts);
    for (Behaviour* b : pending)
        if (b) RegisterTicks(*b);
}

void World::DisableBehaviour(Behaviour& b) {
    if (!b._enabledCalled) return;
    b._enabledCalled = false;
    b.OnDisable();
}

void World::SetBehaviourEnabled(Behaviour& b, bool on) {
    b._enabled = on;
    if (on) {
        if (_suspend == 0 && b.gameObject().activeInHierarchy()) AwakeAndEnable(b);
    } else {
        DisableBehaviour(b);
    }
}

void World::Activate(SceneObject& o) {
    // Indexes, not iterators: hooks may add components or children.
    for (size_t i = 0; i < o._components.size(); ++i) {
        if (!o.activeInHierarchy()) return;
        if (auto* b = dynamic_cast<Behaviour*>(o._components[i].get())) AwakeAndEnable(*b);
    }
    std::vector<Transform*> children = o._transform->children();
    for (Transform* c : children) {
        SceneObject& co = c->gameObject();
        if (co._activeSelf && !co._destroyPending && c->parent() == o._transform && o.activeInHierarchy())
            Activate(co);
    }
}

void World::Deactivate(SceneObject& o) {
    for (size_t i = 0; i < o._components.size(); ++i) {
        if (auto* b = dynamic_cast<Behaviour*>(o._components[i].get())) {
            DisableBehaviour(*b);
            _routines.StopOwner(b);
        }
    }
    std::vector<Transform*> children = o._transform->children();
    for (Transform* c : children)
        if (c->gameObject()._activeSelf) Deactivate(c->gameObject());
}

void World::OnHierarchyActiveMaybeChanged(SceneObject& o, bool wasActive) {
    if (_suspend > 0) return;
    bool now = o.activeInHierarchy();
    if (now == wasActive) return;
    if (now)
        Activate(o);
    else
        Deactivate(o);
}

void World::ActivateTree(SceneObject& root) {
    if (root.activeInHierarchy()) Activate(root);
}

void World::DontDestroyOnLoad(SceneObject* object) {
    if (!object) return;
    SceneObject& root = object->transform().root().gameObject();
    if (&root != object)
        Log::Warning("DontDestroyOnLoad only works for root objects; keeping root '{}'", root.name);
    root._persistent = true;
}

void World::SetActiveScene(int index, std::string name) {
    _activeScene = index;
    _activeSceneName = std::move(name);
}

void World::MarkDestroy(SceneObject& o) {
    o._destroyPending = true;
    for (auto& c : o._components)
        c->_destroyPending = true;
    for (Transform* c : o._transform->children())
        MarkDestroy(c->gameObject());
}

void World::Destroy(Object* target, float delay) {
    if (!target) return;
    if (delay > 0.f) {
        _delayedDestroys.push_back({Time::timeAsDouble() + delay, Ref<Object>(target)});
        return;
    }
    if (auto* o = dynamic_cast<SceneObject*>(target)) {
        if (o->_destroyPending) return;
        MarkDestroy(*o);
    } else if (auto* c = dynamic_cast<Component*>(target)) {
        if (dynamic_cast<Transform*>(c) && c->_object->_transform == c) {
            Log::Error("Can't destroy the Transform of '{}'; destroy the object instead", c->name());
            return;
        }
        if (c->_destroyPending) return;
        c->_destroyPending = true;
    }
    _destroyQueue.emplace_back(target);
}

void World::DestroyImmediate(Object* target) {
    if (!target) return;
    if (auto* o = dynamic_cast<SceneObject*>(target)) {
        DestroyObjectNow(*o);
    } else if (auto* c = dynamic_cast<Component*>(target)) {
        if (dynamic_cast<Transform*>(c) && c->_object->_transform == c) {
            Log::Error("Can't destroy the Transform of '{}'; destroy the object instead", c->name());
            return;
        }
        DestroyComponentNow(*c);
    }
}

void World::DestroyObjectNow(SceneObject& o) {
    // Gather the subtree first: hooks below may reparent or destroy things.
    std::vector<Ref<SceneObject>> subtree;
    std::vector<SceneObject*> stack{&o};
    while (!stack.empty()) {
        SceneObject* s = stack.back();
        stack.pop_back();
        subtree.emplace_back(s);
        s->_destroyPending = true;
        for (auto& c : s->_components)
            c->_destroyPending = true;
        auto& ch = s->_transform->children();
        for (auto it = ch.rbegin(); it != ch.rend(); ++it)
            stack.push_back(&(*it)->gameObject());
    }
    for (auto& s : subtree)
        if (auto* p = s.Get())
            for (auto& sys : _systems)
                sys->OnObjectDestroying(*p);
    if (o.activeInHierarchy()) {
        for (auto& s : subtree)
            if (auto* p = s.Get())
                for (size_t i = 0; i < p->_components.size(); ++i)
                    if (auto* b = dynamic_cast<Behaviour*>(p->_components[i].get())) DisableBehaviour(*b);
    }
    for (auto& s : subtree)
        if (auto* p = s.Get())
            for (size_t i = 0; i < p->_components.size(); ++i)
                if (auto* b = dynamic_cast<Behaviour*>(p->_components[i].get())) {
                    _routines.StopOwner(b);
                    if (b->_awoken) {
                        b->_awoken = false;
                        b->OnDestroy();
                    }
                }
    if (o._transform->parent())
        std::erase(o._transform->parent()->_children, o._transform);
    else if (_batchDestroy == 0)
        RemoveRoot(&o);
    for (auto& s : subtree)
        if (auto* p = s.Get()) p->_dying = true;
    if (_batchDestroy == 0) SweepDying();
}

void World::SweepDying() {
    // Drop every tick entry before the memory goes.
    auto dead = [](Behaviour* b) { return b && b->_object->_dying; };
    for (auto* list : {&_update, &_fixed, &_late, &_pendingStart, &_tickInserts})
        for (auto& b : *list)
            if (dead(b)) b = nullptr;
    std::erase_if(_roots, [](Transform* t) { return t->gameObject()._dying; });
    for (auto& slot : _objects)
        if (slot && slot->_dying) {
            slot->_transform->_children.clear();
            slot.reset();
        }
    _needsCompact = true;
    // Outside a tick pass the lists can shrink now, which keeps creation-order inserts cheap.
    if (!_ticking)
        for (auto* list : {&_update, &_fixed, &_late})
            std::erase(*list, nullptr);
}

void World::DestroyComponentNow(Component& c) {
    SceneObject& o = *c._object;
    c._destroyPending = true;
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        if (o.activeInHierarchy()) DisableBehaviour(*b);
        _routines.StopOwner(b);
        if (b->_awoken) {
            b->_awoken = false;
            b->OnDestroy();
        }
        for (auto* list : {&_update, &_fixed, &_late, &_pendingStart, &_tickInserts})
            for (auto& x : *list)
                if (x == b) x = nullptr;
    }
    auto it =
        std::find_if(o._components.begin(), o._components.end(), [&](auto& p) { return p.get() == &c; });
    if (it != o._components.end()) o._components.erase(it);
    _needsCompact = true;
}

void World::ProcessDestroys() {
    double now = Time::timeAsDouble();
    for (auto it = _delayedDestroys.begin(); it != _delayedDestroys.end();) {
        if (it->due <= now + 1e-9) {
            if (auto* t = it->target.Get()) Destroy(t);
            it = _delayedDestroys.erase(it);
        } else {
            ++it;
        }
    }
    for (int guard = 0; guard < 64 && !_destroyQueue.empty(); ++guard) {
        std::vector<Ref<Object>> batch;
        batch.swap(_destroyQueue);
        for (auto& r : batch) {
            Object* t = r.Get();
            if (!t) continue;
            if (auto* o = dynamic_cast<SceneObject*>(t))
                DestroyObjectNow(*o);
            else if (auto* c = dynamic_cast<Component*>(t))
                DestroyComponentNow(*c);
        }
    }
}

void World::Compact() {
    if (!_needsCompact) return;
    _needsCompact = false;
    std::erase_if(_objects, [](auto& o) { return !o; });
    for (auto* list : {&_update, &_fixed, &_late})
        std::erase(*list, nullptr);
}

void World::UnloadSceneObjects() {
    std::vector<Ref<SceneObject>> doomed;
    for (Transform* r : _roots)
        if (!r->gameObject().IsPersistent()) doomed.emplace_back(&r->gameObject());
    for (auto& d : doomed)
        if (auto* o = d.Get(); o && o->activeInHierarchy()) Deactivate(*o);
    _batchDestroy++;
    for (auto& d : doomed)
        if (auto* o = d.Get()) DestroyObjectNow(*o);
    _batchDestroy--;
    SweepDying();
}

void World::RunStarts() {
    for (size_t i = 0; i < _pendingStart.size(); ++i) {
        Behaviour* b = _pendingStart[i];
        if (!b) continue;
        _pendingStart[i] = nullptr;
        b->_startPending = false;
        if (b->_started || b->_destroyPending) continue;
        if (!b->_enabledCalled) continue;  // started when next enabled
        b->_started = true;
        b->Start();
    }
    _pendingStart.clear();
}

template <class F>
void World::RunTick(std::vector<Behaviour*>& list, uint8_t bit, F call) {
    _ticking = true;
    size_t n = list.size();
    for (size_t i = 0; i < n && i < list.size(); ++i) {
        Behaviour* b = list[i];
        if (!b) continue;
        if (!(b->_tickMask & bit)) {
            list[i] = nullptr;
            _needsCompact = true;
            continue;
        }
        if (!b->_enabledCalled || b->_destroyPending || !b->_started) continue;
        call(b);
        if (list[i] == b && !(b->_tickMask & bit)) {
            list[i] = nullptr;
            _needsCompact = true;
        }
    }
    _ticking = false;
    FlushTickInserts();
}

void World::Frame(float unscaledSeconds, double realtimeNow, const std::function<void()>& render) {
    World* saved = s_current;
    s_current = this;
    MainThreadQueue::Drain();
    int steps = Time::BeginFrame(unscaledSeconds, realtimeNow);
    for (int s = 0; s < steps; ++s) {
        Time::BeginFixedStep();
        RunStarts();
        RunTick(_fixed, Behaviour::kTickFixed, [](Behaviour* b) { b->FixedUpdate(); });
        for (auto& sys : _systems)
            sys->FixedStep();
        _routines.RunFixedStepPass();
        Time::EndFixedStep();
    }
    RunStarts();
    RunTick(_update, Behaviour::kTickUpdate, [](Behaviour* b) { b->Update(); });
    _routines.RunUpdatePass();
    _invokes.Run(Time::timeAsDouble());
    for (auto& sys : _systems)
        sys->PostUpdate();
    RunTick(_late, Behaviour::kTickLate, [](Behaviour* b) { b->LateUpdate(); });
    for (auto& sys : _systems)
        sys->LateUpdate();
    if (render) render();
    _routines.RunEndOfFramePass();
    ProcessDestroys();
    Compact();
    for (auto& sys : _systems)
        sys->EndOfFrame();
    s_current = saved;
}

void World::AddSystem(std::type_index type, std::unique_ptr<WorldSystem> system) {
    _systemIndex[type] = system.get();
    auto pos = std::upper_bound(_systems.begin(), _systems.end(), system->Order(),
                                [](int order, const auto& s) { return order < s->Order(); });
    _systems.insert(pos, std::move(system));
}

SceneObject* World::FindIncludingInactive(std::string_view nameOrPath) const {
    if (nameOrPath.find('/') != std::string_view::npos) {
        std::string_view path = nameOrPath;
        if (!path.empty() && path[0] == '/') path.remove_prefix(1);
        size_t slash = path.find('/');
        std::string_view rootName = path.substr(0, slash);
        std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        for (Transform* r : _roots) {
            if (r->gameObject().name != rootName || r->gameObject().IsDestroying()) continue;
            if (Transform* t = r->Find(rest)) return &t->gameObject();
        }
        return nullptr;
    }
    for (auto& o : _objects)
        if (o && !o->_destroyPending && o->name == nameOrPath) return o.get();
    return nullptr;
}

SceneObject* World::Find(std::string_view nameOrPath) const {
    if (nameOrPath.find('/') != std::string_view::npos) {
        SceneObject* o = FindIncludingInactive(nameOrPath);
        return o && o->activeInHierarchy() ? o : nullptr;
    }
    for (auto& o : _objects)
        if (o && !o->_destroyPending && o->name == nameOrPath && o->activeInHierarchy()) return o.get();
    return nullptr;
}

SceneObject* World::FindWithTag(std::string_view tag) const {
    for (auto& o : _objects)
        if (o && !o->_destroyPending && o->tag == tag && o->activeInHierarchy()) return o.get();
    return nullptr;
}

std::vector<SceneObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    for (auto& o : _objects)
        if (o && !o->_destroyPending && o->tag == tag && o->activeInHierarchy()) out.push_back(o.get());
    return out;
}

std::vector<SceneObject*> World::RootObjects() const {
    std::vector<SceneObject*> out;
    for (Transform* r : _roots)
        if (!r->gameObject().IsDestroying()) out.push_back(&r->gameObject());
    return out;
}

template <class F>
void World::ForEachActiveBehaviour(F f) {
    std::vector<Ref<Behaviour>> list;
    for (auto& o : _objects)
        if (o && !o->_destroyPending && o->activeInHierarchy())
            for (auto& c : o->_components)
                if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->_enabledCalled) list.emplace_back(b);
    for (auto& r : list)
        if (auto* b = r.Get()) f(*b);
}

void World::SendApplicationFocus(bool focused) {
    ForEachActiveBehaviour([&](Behaviour& b) { b.OnApplicationFocus(focused); });
}
void World::SendApplicationPause(bool paused) {
    ForEachActiveBehaviour([&](Behaviour& b) { b.OnApplicationPause(paused); });
}
void World::SendApplicationQuit() {
    ForEachActiveBehaviour([](Behaviour& b) { b.OnApplicationQuit(); });
}

}  // namespace eng
