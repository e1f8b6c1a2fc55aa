#pragma once

#include <cassert>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace eng {

/// A weak handle to an object or component: reads as null once its target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : _ptr(p) {
        if (p) _life = static_cast<const Object*>(p)->LifeToken();
    }
    Ref(T& p) : Ref(&p) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.Get())) {}

    /// The target, or null when it was never set or has been destroyed.
    T* Get() const { return (_ptr && !_life.expired()) ? _ptr : nullptr; }
    /// Dereferencing a dead handle is a programmer's mistake: check it or use Call.
    T* operator->() const {
        T* p = Get();
        assert(p && "dereferenced a dead Ref");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsAlive() const { return Get() != nullptr; }
    void Reset() {
        _ptr = nullptr;
        _life.reset();
    }

    /// Calls a member function when alive; otherwise a no-op returning a default value.
    template <class M, class... A>
    auto Call(M member, A&&... args) const {
        using R = decltype((std::declval<T*>()->*member)(std::forward<A>(args)...));
        if (T* p = Get()) return (p->*member)(std::forward<A>(args)...);
        if constexpr (!std::is_void_v<R>) return R{};
    }

    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    T* _ptr = nullptr;
    std::weak_ptr<void> _life;
};

}  // namespace eng
