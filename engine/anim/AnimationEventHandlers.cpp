/*
 * Keeps a flat list of named callbacks, each tied to its owner by address and by a weak life
 * token. Invoke drops the dead entries, then calls copies of the matching ones.
 */
#include "engine/anim/AnimationEventHandlers.h"

#include <algorithm>

namespace eng {

void AnimationEventHandlers::AddHandler(std::string name, const void* owner, std::weak_ptr<void> life,
                                        std::function<void()> fn) {
    _handlers.push_back({std::move(name), owner, std::move(life), std::move(fn)});
}

// Removes every handler with this name and owner, duplicates included.
void AnimationEventHandlers::Remove(const std::string& functionName, const void* owner) {
    std::erase_if(_handlers, [&](const Handler& h) { return h.owner == owner && h.name == functionName; });
}

void AnimationEventHandlers::RemoveOwner(const void* owner) {
    std::erase_if(_handlers, [&](const Handler& h) { return h.owner == owner; });
}

bool AnimationEventHandlers::Invoke(const std::string& functionName) {
    std::erase_if(_handlers, [](const Handler& h) { return h.life.expired(); });
    // A snapshot: handlers may add or remove handlers, or destroy owners, while they run.
    std::vector<Handler> snapshot;
    // Copies, so a handler removed by an earlier one in this same call still runs if its owner is
    // alive.
    for (auto& h : _handlers)
        if (h.name == functionName) snapshot.push_back(h);
    bool any = false;
    for (auto& h : snapshot) {
        // An earlier handler may have destroyed this one's owner since the snapshot.
        if (h.life.expired()) continue;
        any = true;
        h.fn();
    }
    return any;
}

}  // namespace eng
