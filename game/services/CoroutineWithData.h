#pragma once

#include <memory>
#include <optional>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/time/Routine.h"

namespace game {

/// Runs a routine on a host and keeps the value it produced, so a creator can wait for it and then
/// read `result()` (a downloaded texture, for instance).
template <class T>
class CoroutineWithData {
public:
    CoroutineWithData(eng::Behaviour* owner, eng::RoutineT<T> target) : _state(std::make_shared<State>()) {
        if (!owner) {
            eng::Log::Error("CoroutineWithData needs a host component");
            _state->done = true;
            return;
        }
        coroutine = owner->StartRoutine(Run(_state, std::move(target)));
    }

    /// The running routine, for its host to stop.
    eng::RoutineHandle coroutine;
    /// The last value the routine produced; empty until it has produced one.
    const std::optional<T>& result() const { return _state->result; }
    bool IsDone() const { return _state->done; }
    /// `co_await data.Wait()` in the creator's routine resumes once the target has ended.
    auto Wait() const {
        return eng::Until([state = _state] { return state->done; });
    }

private:
    struct State {
        std::optional<T> result;
        bool done = false;
    };
    // The state is shared, so the routine can finish after its creator let go of the wrapper.
    static eng::Routine Run(std::shared_ptr<State> state, eng::RoutineT<T> target) {
        state->result = co_await std::move(target);
        state->done = true;
    }

    std::shared_ptr<State> _state;
};

}  // namespace game
