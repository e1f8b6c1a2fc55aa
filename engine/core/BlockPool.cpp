/*
 * Hands out raw memory for small objects from 64 KB slabs, with one pool per rounded block size
 * behind a single mutex. Allocate takes a freed block first, then the next unused bytes of the
 * newest slab, then a new slab; Free pushes the block onto its pool's list, and slabs are not
 * returned to the heap. Free must be given the size that Allocate was given, because the size
 * alone decides which pool, or the plain heap, the block belongs to.
 */
#include "engine/core/BlockPool.h"

#include <memory>
#include <mutex>
#include <new>
#include <unordered_map>
#include <vector>

namespace eng {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

constexpr std::size_t kAlign = alignof(std::max_align_t);
constexpr std::size_t kSlabBytes = 64 * 1024;

struct FreeBlock {
    // The link is stored inside the freed block itself, so the free list needs no memory of its
    // own.
    FreeBlock* next;
};

struct SizePool {
    std::vector<std::unique_ptr<std::byte[]>> slabs;
    std::byte* next = nullptr;
    std::byte* end = nullptr;
    FreeBlock* free = nullptr;
};

struct Pools {
    std::mutex lock;
    std::unordered_map<std::size_t, SizePool> bySize;
};

Pools& Instance() {
    // Never destroyed: blocks may be freed by objects that outlive every other static.
    static Pools* p = new Pools;
    return *p;
}

std::size_t Rounded(std::size_t size) {
    // Rounds up to a multiple of kAlign, which keeps each block carved from a slab aligned. With
    // an alignment of 16, 40 becomes (40 + 15) / 16 * 16 = 48.
    return (size + kAlign - 1) / kAlign * kAlign;
}

}  // namespace

void* BlockPool::Allocate(std::size_t size) {
    if (!kPooled) return ::operator new(size);
    const std::size_t block = Rounded(size);
    // Blocks above 16 KB go straight to the heap; Free repeats this test, so the two must change
    // together.
    if (block > kSlabBytes / 4) return ::operator new(size);
    Pools& pools = Instance();
    std::lock_guard guard(pools.lock);
    SizePool& pool = pools.bySize[block];
    if (FreeBlock* f = pool.free) {
        pool.free = f->next;
        return f;
    }
    if (pool.next + block > pool.end) {
        // operator new[] of bytes is aligned for any object of the slab's size.
        pool.slabs.push_back(std::make_unique<std::byte[]>(kSlabBytes));
        pool.next = pool.slabs.back().get();
        pool.end = pool.next + kSlabBytes;
    }
    void* p = pool.next;
    pool.next += block;
    return p;
}

void BlockPool::Free(void* p, std::size_t size) {
    if (!p) return;
    const std::size_t block = Rounded(size);
    if (!kPooled || block > kSlabBytes / 4) {
        ::operator delete(p);
        return;
    }
    Pools& pools = Instance();
    std::lock_guard guard(pools.lock);
    SizePool& pool = pools.bySize[block];
    auto* f = static_cast<FreeBlock*>(p);
    f->next = pool.free;
    pool.free = f;
}

}  // namespace eng
