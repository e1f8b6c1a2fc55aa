#pragma once

#include <memory>

#include "engine/core/Object.h"

namespace game {

/// A weak handle to an interaction contract: the contract is an interface, so the life token is taken
/// from the object that implements it, and the handle reads as null once that object is destroyed.
template <class I>
class ContractRef {
public:
    ContractRef() = default;
    ContractRef(I* contract) : _ptr(contract) {
        if (const auto* o = dynamic_cast<const eng::Object*>(contract)) {
            _life = o->LifeToken();
            _tracked = true;
        }
    }

    I* Get() const { return (_ptr && !(_tracked && _life.expired())) ? _ptr : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { *this = ContractRef(); }

private:
    I* _ptr = nullptr;
    std::weak_ptr<void> _life;
    bool _tracked = false;
};

}  // namespace game
