/*
 * Keeps the watched transforms in an array in which each knows its own slot, plus a list of those
 * moved since the last Take; the _listed flag on the transform keeps it from entering that list
 * twice.
 */
#include "engine/core/TransformMoves.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Transform.h"

namespace eng {

TransformMoves::~TransformMoves() {
    for (Transform* t : _watched) {
        t->_moves = nullptr;
        t->_listed = false;
    }
}

void TransformMoves::Watch(Transform& t) {
    if (t._moves == this) return;
    assert(!t._moves && "a transform is followed by one set at a time");
    t._moves = this;
    t._moveSlot = static_cast<uint32_t>(_watched.size());
    _watched.push_back(&t);
}

void TransformMoves::Unwatch(Transform& t) {
    if (t._moves != this) return;
    Transform* last = _watched.back();
    // Fills the gap with the last entry, so leaving needs no search of the set.
    _watched[t._moveSlot] = last;
    last->_moveSlot = t._moveSlot;
    _watched.pop_back();
    if (t._listed) std::erase(_moved, &t);
    t._moves = nullptr;
    t._listed = false;
}

void TransformMoves::Take(std::vector<Transform*>& out) {
    // Swapping reuses the caller's buffer; what it held is discarded.
    out.swap(_moved);
    _moved.clear();
    for (Transform* t : out)
        t->_listed = false;
}

void TransformMoves::Moved(Transform& t) {
    t._listed = true;
    _moved.push_back(&t);
}

}  // namespace eng
