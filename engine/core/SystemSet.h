#pragma once

#include <cstddef>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/WorldSystem.h"

namespace eng {

/// The world's module services by type, walked in order. A system created during a walk (a tween callback
/// or a click handler adding the first collider) joins when the outermost walk ends, so a walk never sees
/// the list change under it and never runs a system twice.
class SystemSet {
public:
    SystemSet() = default;
    SystemSet(const SystemSet&) = delete;
    SystemSet& operator=(const SystemSet&) = delete;

    /// The system of that type, joining or joined; null when there is none.
    WorldSystem* Find(std::type_index type) const;
    /// Takes a new system; it is found at once and walked from the next walk that starts after it joined.
    WorldSystem& Add(std::type_index type, std::unique_ptr<WorldSystem> system);
    /// Calls `phase` on every joined system, lowest order first.
    template <class F>
    void Walk(F phase) {
        ++_walking;
        for (size_t i = 0; i < _joined.size(); ++i)
            phase(*_joined[i]);
        if (--_walking == 0) Splice();
    }
    /// Destroys every system, oldest first.
    void Clear();

private:
    void Splice();
    std::vector<std::unique_ptr<WorldSystem>> _joined;
    std::vector<std::unique_ptr<WorldSystem>> _joining;
    std::unordered_map<std::type_index, WorldSystem*> _index;
    int _walking = 0;
};

}  // namespace eng
