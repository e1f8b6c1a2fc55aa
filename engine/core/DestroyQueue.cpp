/*
 * Takes scene objects and components out of the world, at once or by way of a queue. Request marks
 * its target as pending and queues it; Sweep first feeds due delayed targets through Request, then
 * destroys the queue batch by batch. An object goes through a fixed order: systems are told,
 * behaviours are disabled and then destroyed, the object is unlinked from its parent or the roots,
 * and its subtree is flagged as dying and freed. Both queues hold Refs, so a target that has gone
 * in the meantime is skipped.
 */
#include "engine/core/DestroyQueue.h"

#include <algorithm>

#include "engine/core/LifeCycle.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StructureVersion.h"
#include "engine/core/SystemSet.h"
#include "engine/time/Time.h"

namespace eng {

namespace {

bool IsOwnTransform(Component& c) {
    if (dynamic_cast<Transform*>(&c) && &c.gameObject().transform() == &c) {
        Log::Error("Can't destroy the Transform of '{}'; destroy the object instead", c.name());
        return true;
    }
    return false;
}

}  // namespace

void DestroyQueue::MarkPending(SceneObject& o) {
    o._destroyPending = true;
    for (auto& c : o._components)
        c->_destroyPending = true;
    for (Transform* c : o._transform->children())
        MarkPending(c->gameObject());
}

DestroyQueue::DestroyQueue(ObjectRegistry& objects, LifeCycle& life, SystemSet& systems)
    : _objects(objects), _life(life), _systems(systems) {}

void DestroyQueue::Request(Object* target, float delay) {
    if (!target) return;
    if (delay > 0.f) {
        // A delayed target is not marked as pending yet; that happens when Sweep passes it back
        // through Request with no delay.
        _delayed.push_back({Time::timeAsDouble() + delay, Ref<Object>(target)});
        return;
    }
    if (auto* o = dynamic_cast<SceneObject*>(target)) {
        // Stops a second request for the same object, and one for a child whose parent was already
        // marked.
        if (o->_destroyPending) return;
        MarkPending(*o);
    } else if (auto* c = dynamic_cast<Component*>(target)) {
        if (IsOwnTransform(*c) || c->_destroyPending) return;
        c->_destroyPending = true;
    }
    _queue.emplace_back(target);
}

void DestroyQueue::DestroyNow(Object* target) {
    if (!target) return;
    if (auto* o = dynamic_cast<SceneObject*>(target)) {
        DestroyObjectNow(*o);
    } else if (auto* c = dynamic_cast<Component*>(target)) {
        if (!IsOwnTransform(*c)) DestroyComponentNow(*c);
    }
}

void DestroyQueue::DestroyAll(const std::vector<Ref<SceneObject>>& roots) {
    // While _batch is above zero, DestroyObjectNow leaves the root list alone and frees nothing,
    // so objects of earlier roots still exist while the hooks of later ones run. FreeDying then
    // releases them together.
    _batch++;
    for (auto& r : roots)
        if (auto* o = r.Get()) DestroyObjectNow(*o);
    _batch--;
    FreeDying();
}

void DestroyQueue::DestroyObjectNow(SceneObject& o) {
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
        // Pushing the children in reverse makes the stack give parents before children and
        // siblings in their own order: A with children B and C is gathered as A, B, C.
        for (auto it = ch.rbegin(); it != ch.rend(); ++it)
            stack.push_back(&(*it)->gameObject());
    }
    for (auto& s : subtree)
        if (auto* p = s.Get()) _systems.Walk([&](WorldSystem& sys) { sys.OnObjectDestroying(*p); });
    // Each Ref is resolved again on every pass and the components are walked by index, because a
    // hook may destroy an object or change the component list during the loop.
    auto forEachBehaviour = [&](auto f) {
        for (auto& s : subtree)
            if (auto* p = s.Get())
                for (size_t i = 0; i < p->_components.size(); ++i)
                    if (auto* b = dynamic_cast<Behaviour*>(p->_components[i].get())) f(*b);
    };
    // The whole subtree is disabled before any of it is destroyed.
    if (o.activeInHierarchy()) forEachBehaviour([&](Behaviour& b) { _life.Disable(b); });
    forEachBehaviour([&](Behaviour& b) { _life.Destroy(b); });
    if (o._transform->parent())
        std::erase(o._transform->parent()->_children, o._transform);
    else if (_batch == 0)
        _objects.RemoveRoot(o);
    for (auto& s : subtree)
        if (auto* p = s.Get()) p->_dying = true;
    if (_batch == 0) FreeDying();
}

void DestroyQueue::FreeDying() {
    // Drop every list entry before the memory goes.
    _life.ForgetDying();
    _objects.FreeDying();
}

void DestroyQueue::DestroyComponentNow(Component& c) {
    SceneObject& o = *c._object;
    c._destroyPending = true;
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        if (o.activeInHierarchy()) _life.Disable(*b);
        _life.Destroy(*b);
        // The life cycle must drop its entries for the behaviour before the erase below lets the
        // component go.
        _life.Forget(*b);
    }
    // The calls above may have changed the component list, so the position is looked up only now.
    auto it =
        std::find_if(o._components.begin(), o._components.end(), [&](auto& p) { return p.get() == &c; });
    if (it != o._components.end()) {
        o._components.erase(it);
        StructureVersion::Bump();
    }
}

bool DestroyQueue::Sweep() {
    double now = Time::timeAsDouble();
    for (size_t i = 0; i < _delayed.size();) {
        // The small slack keeps rounding in the due time from pushing a target into the next
        // sweep.
        if (_delayed[i].due <= now + 1e-9) {
            Ref<Object> target = _delayed[i].target;
            // Erasing moves the next entry into slot i, so i advances only when nothing was
            // removed.
            _delayed.erase(_delayed.begin() + static_cast<std::ptrdiff_t>(i));
            if (auto* t = target.Get()) Request(t, 0.f);
        } else {
            ++i;
        }
    }
    bool any = !_queue.empty();
    // Hooks may request more destruction, so the queue is drained again, up to 64 rounds. Anything
    // left after that waits for the next sweep, which keeps hooks that always queue something new
    // from hanging the frame.
    for (int guard = 0; guard < 64 && !_queue.empty(); ++guard) {
        std::vector<Ref<Object>> batch;
        // The swap leaves _queue empty for requests made by hooks, so they can't invalidate the
        // batch being iterated.
        batch.swap(_queue);
        for (auto& r : batch) {
            Object* t = r.Get();
            if (!t) continue;
            if (auto* o = dynamic_cast<SceneObject*>(t))
                DestroyObjectNow(*o);
            else if (auto* c = dynamic_cast<Component*>(t))
                DestroyComponentNow(*c);
        }
    }
    return any;
}

}  // namespace eng
