/*
 * Owns systems in two lists, those being walked and those waiting to join, with an index by type
 * covering both. Add splices at once when no walk is running; otherwise the outermost Walk does it
 * on ending.
 */
#include "engine/core/SystemSet.h"

#include <algorithm>

namespace eng {

WorldSystem* SystemSet::Find(std::type_index type) const {
    auto it = _index.find(type);
    return it == _index.end() ? nullptr : it->second;
}

WorldSystem& SystemSet::Add(std::type_index type, std::unique_ptr<WorldSystem> system) {
    WorldSystem& ref = *system;
    _index[type] = &ref;
    _joining.push_back(std::move(system));
    if (_walking == 0) Splice();
    return ref;
}

void SystemSet::Splice() {
    // A system added by another's constructor lands in _joining while this loop runs; take them all.
    while (!_joining.empty()) {
        std::vector<std::unique_ptr<WorldSystem>> batch;
        batch.swap(_joining);
        for (auto& s : batch) {
            // Equal orders keep their order of arrival: a new 10 added to 0, 10, 20 lands after
            // the existing 10.
            auto pos = std::upper_bound(_joined.begin(), _joined.end(), s->Order(),
                                        [](int order, const auto& x) { return order < x->Order(); });
            _joined.insert(pos, std::move(s));
        }
    }
}

void SystemSet::Clear() {
    _index.clear();
    _joining.clear();
    _joined.clear();
}

}  // namespace eng
