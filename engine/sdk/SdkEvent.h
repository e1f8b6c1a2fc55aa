#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace eng::sdk {

/// A callback list that an SDK raises on its own thread while the game adds and removes handlers.
template <class... Args>
class SdkEvent {
public:
    using Handler = std::function<void(Args...)>;

    /// Returns an id for Remove.
    int Add(Handler handler) {
        std::lock_guard lock(_mutex);
        auto next = std::make_shared<List>(_list ? *_list : List{});
        next->push_back({++_lastId, std::move(handler)});
        _list = std::move(next);
        return _lastId;
    }
    void Remove(int id) {
        std::lock_guard lock(_mutex);
        if (!_list) return;
        auto next = std::make_shared<List>(*_list);
        std::erase_if(*next, [id](const Entry& e) { return e.id == id; });
        _list = std::move(next);
    }
    void Clear() {
        std::lock_guard lock(_mutex);
        _list.reset();
    }
    /// Calls every handler present when the raise began.
    void Raise(Args... args) const {
        std::shared_ptr<const List> snapshot;
        {
            std::lock_guard lock(_mutex);
            snapshot = _list;
        }
        if (snapshot)
            for (const auto& e : *snapshot)
                e.handler(args...);
    }

private:
    struct Entry {
        int id;
        Handler handler;
    };
    using List = std::vector<Entry>;
    mutable std::mutex _mutex;
    std::shared_ptr<const List> _list;
    int _lastId = 0;
};

}  // namespace eng::sdk
