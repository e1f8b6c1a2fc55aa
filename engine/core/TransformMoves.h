#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

class Transform;

/// The transforms of a watched set that moved (themselves or through an ancestor) since the owner last
/// took them, each listed once: an owner following a few moving transforms among thousands reads those,
/// not every transform it follows. A watched transform that is destroyed leaves the set by itself.
class TransformMoves {
public:
    TransformMoves() = default;
    TransformMoves(const TransformMoves&) = delete;
    TransformMoves& operator=(const TransformMoves&) = delete;
    ~TransformMoves();

    /// Follows `t` from now on (again: no effect). A transform is followed by one set at a time.
    void Watch(Transform& t);
    void Unwatch(Transform& t);
    /// Fills `out` with the watched transforms moved since the last take and starts a fresh account.
    void Take(std::vector<Transform*>& out);
    size_t watched() const { return _watched.size(); }

private:
    friend class Transform;
    void Moved(Transform& t);

    std::vector<Transform*> _watched;
    std::vector<Transform*> _moved;
};

}  // namespace eng
