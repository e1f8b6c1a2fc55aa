#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include "engine/core/BlockPool.h"

namespace eng {
namespace {

// Every block handed out must be its own memory, aligned, and whole until freed, across slabs and sizes;
// objects of one size made in a row are neighbours.
TEST(BlockPoolTest, BlocksAreDistinctAlignedAndThoseMadeInARowAreNeighbours) {
    struct Taken {
        std::byte* p;
        std::size_t size;
    };
    std::vector<Taken> taken;
    for (int i = 0; i < 3000; ++i) {
        std::size_t size = i % 3 == 0 ? 40 : i % 3 == 1 ? 136 : 200;
        auto* p = static_cast<std::byte*>(BlockPool::Allocate(size));
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(p) % alignof(std::max_align_t), 0u);
        std::memset(p, i & 0xff, size);
        taken.push_back({p, size});
    }
    std::set<std::byte*> distinct;
    for (size_t i = 0; i < taken.size(); ++i) {
        distinct.insert(taken[i].p);
        for (std::size_t b = 0; b < taken[i].size; ++b)
            ASSERT_EQ(taken[i].p[b], static_cast<std::byte>(i & 0xff)) << "block " << i << " was overwritten";
    }
    EXPECT_EQ(distinct.size(), taken.size());
    for (const Taken& t : taken)
        BlockPool::Free(t.p, t.size);

#if !defined(__SANITIZE_ADDRESS__)
    // What the pool is for: objects of one size made in a row lie one after the other.
    std::vector<std::byte*> row;
    for (int i = 0; i < 4; ++i)
        row.push_back(static_cast<std::byte*>(BlockPool::Allocate(72)));
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(row[i] - row[i - 1], 80) << i;
    for (std::byte* p : row)
        BlockPool::Free(p, 72);
#endif
    BlockPool::Free(nullptr, 40);
}

}  // namespace
}  // namespace eng
