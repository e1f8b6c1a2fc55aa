#pragma once

#include <optional>
#include <utility>

#include "engine/core/Event.h"

namespace game {

/// Class-wide notifications and queries an activity declares for its pieces and its panel, in the way of
/// the hub's entries: each side attaches while active, and a raise nobody hears is skipped.
template <class... Args>
using ClassNotification = eng::Event<Args...>;
template <class Signature>
using ClassQuery = eng::Query<Signature>;

/// The last handler's answer, or "none" (a value-initialised R: false, 0, null) when nobody answers, so
/// a piece asking an activity that is not there simply gets no.
template <class R, class... Params, class... Args>
R AskOrNone(eng::Query<R(Params...)>& query, Args&&... args) {
    if (!query.HasHandlers()) return R{};
    std::optional<R> answer = query.Raise(std::forward<Args>(args)...);
    return answer ? std::move(*answer) : R{};
}

}  // namespace game
