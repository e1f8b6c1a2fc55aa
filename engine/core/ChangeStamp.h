#pragma once

#include <cstdint>

namespace eng {

/// A number that moves on every change of its owner, unique across all owners: a cache that keeps the
/// stamp it saw knows the owner is unchanged while the stamp stays. A copy is a new owner, with its own.
class ChangeStamp {
public:
    ChangeStamp() { Bump(); }
    ChangeStamp(const ChangeStamp&) { Bump(); }
    ChangeStamp& operator=(const ChangeStamp&) {
        Bump();
        return *this;
    }
    void Bump();
    uint64_t value() const { return _value; }

private:
    uint64_t _value = 0;
};

}  // namespace eng
