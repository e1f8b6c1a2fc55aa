#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/World.h"
#include "engine/time/tween/TweenBase.h"

namespace eng {

/// The world's running tweens. They advance after Update, routines and delayed calls each frame.
class TweenSystem : public WorldSystem {
public:
    using Id = std::variant<std::monostate, int, std::string>;

    /// Takes a new tween; it first moves at the next update, never inside the call that made it.
    void Add(std::shared_ptr<TweenBase> tween);

    void PostUpdate() override;
    /// One tween update with the given frame times (PostUpdate passes the Time values).
    void Update(float scaledDelta, float unscaledDelta);

    /// Each returns how many root tweens it reached.
    int Kill(const Object& target, bool complete = false);
    int Kill(const Id& id, bool complete = false);
    int Complete(const Object& target);
    int KillAll(bool complete = false);

    /// Live root tweens, new ones included.
    int ActiveCount() const;

private:
    template <class Pred, class Action>
    int ForEachRoot(Pred pred, Action action);

    std::vector<std::shared_ptr<TweenBase>> _active;
    std::vector<std::shared_ptr<TweenBase>> _pending;
};

}  // namespace eng
