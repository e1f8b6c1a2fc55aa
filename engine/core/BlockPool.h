#pragma once

#include <cstddef>

namespace eng {

/// Blocks of one size carved in order from large slabs: objects of a kind made together lie together in
/// memory, so a pass over all of them each step streams through it instead of jumping across the heap.
/// Freed blocks are reused for the next object of that size. The sanitizer build allocates each block on
/// its own, so that misuse of a freed one is still caught.
class BlockPool {
public:
    static void* Allocate(std::size_t size);
    static void Free(void* block, std::size_t size);
};

}  // namespace eng
