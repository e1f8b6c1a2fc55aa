/*
 * Numbers objects from 1 with an atomic counter and creates each one's life token.
 */
#include "engine/core/Object.h"

#include <atomic>

namespace eng {

namespace {
std::atomic<uint64_t> g_nextId{1};
}

Object::Object() : _id(g_nextId++), _life(std::make_shared<char>(0)) {}

Object::~Object() = default;

}  // namespace eng
