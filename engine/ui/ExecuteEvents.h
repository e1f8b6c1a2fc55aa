#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventInterfaces.h"

namespace eng::ExecuteEvents {

/// Whether an active, enabled behaviour on `object` implements H.
template <class H>
bool CanHandle(const SceneObject& object) {
    for (auto& c : object.components()) {
        auto* b = dynamic_cast<Behaviour*>(c.get());
        if (b && b->isActiveAndEnabled() && !b->IsDestroying() && dynamic_cast<H*>(b)) return true;
    }
    return false;
}

/// The object itself or its nearest ancestor that handles H; null when none does.
template <class H>
SceneObject* GetEventHandler(SceneObject* object) {
    for (Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
        if (CanHandle<H>(t->gameObject())) return &t->gameObject();
    return nullptr;
}

/// Calls `method` on every handler on `object`; handlers destroyed by an earlier one are skipped.
template <class H>
bool Execute(SceneObject* object, PointerEventData& data, void (H::*method)(PointerEventData&)) {
    if (!object) return false;
    std::vector<Ref<Behaviour>> handlers;
    for (auto& c : object->components()) {
        auto* b = dynamic_cast<Behaviour*>(c.get());
        if (b && b->isActiveAndEnabled() && !b->IsDestroying() && dynamic_cast<H*>(b))
            handlers.emplace_back(b);
    }
    for (auto& h : handlers)
        if (Behaviour* b = h.Get(); b && b->isActiveAndEnabled()) (dynamic_cast<H*>(b)->*method)(data);
    return !handlers.empty();
}

/// Sends to the nearest handler at or above `object`; returns the object that took it.
template <class H>
SceneObject* ExecuteHierarchy(SceneObject* object, PointerEventData& data,
                              void (H::*method)(PointerEventData&)) {
    SceneObject* target = GetEventHandler<H>(object);
    if (target) Execute<H>(target, data, method);
    return target;
}

}  // namespace eng::ExecuteEvents
