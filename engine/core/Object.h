#pragma once

#include <cstdint>
#include <memory>

namespace eng {

/// Base of everything the world owns. Its life token expires when it is destroyed, which is how
/// `Ref<T>` handles, delayed calls, routines and event handlers learn that it is gone.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint64_t GetInstanceID() const { return _id; }
    std::weak_ptr<void> LifeToken() const { return _life; }

private:
    uint64_t _id;
    std::shared_ptr<char> _life;
};

}  // namespace eng
