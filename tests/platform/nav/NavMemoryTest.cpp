// The memory a mesh keeps for the mesh library from build to build.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/nav/NavMemory.h"

namespace {

using eng::NavMemory;

TEST(NavMemoryTest, BlocksGivenBackAreHandedOutAgainWhereverTheyAreFreed) {
    NavMemory memory;
    const std::size_t sizes[] = {1, 16, 17, 1000, 4096, 3 << 20};
    std::vector<void*> first;
    {
        NavMemory::Use use(memory);
        for (std::size_t size : sizes) {
            void* p = NavMemory::Allocate(size);
            ASSERT_NE(p, nullptr);
            std::memset(p, 0xab, size);  // the whole size asked for is there
            first.push_back(p);
        }
    }
    EXPECT_EQ(memory.BlocksOut(), std::size(sizes));
    const std::size_t heap = memory.HeapBlocks();
    EXPECT_EQ(heap, std::size(sizes));

    // Freed after the build's scope ended (as a mesh is, when the next build replaces it): back to its owner.
    for (void* p : first) NavMemory::Free(p);
    EXPECT_EQ(memory.BlocksOut(), 0u);

    NavMemory::Use use(memory);
    for (std::size_t i = 0; i < std::size(sizes); ++i) {
        SCOPED_TRACE(sizes[i]);
        // The same size class comes back: a little more than before still fits the kept block.
        void* p = NavMemory::Allocate(sizes[i] + (sizes[i] % 2));
        EXPECT_NE(std::find(first.begin(), first.end(), p), first.end());
        NavMemory::Free(p);
    }
    EXPECT_EQ(memory.HeapBlocks(), heap) << "nothing new from the heap";
}

TEST(NavMemoryTest, EachScopeServesItsOwnMemoryAndNoScopeServesTheHeap) {
    NavMemory outer, inner;
    void* plain = NavMemory::Allocate(64);
    ASSERT_NE(plain, nullptr);
    {
        NavMemory::Use a(outer);
        void* p = NavMemory::Allocate(64);
        {
            NavMemory::Use b(inner);
            void* q = NavMemory::Allocate(64);
            EXPECT_EQ(inner.BlocksOut(), 1u);
            NavMemory::Free(q);
        }
        void* r = NavMemory::Allocate(64);
        EXPECT_EQ(outer.BlocksOut(), 2u) << "the outer scope serves again once the inner one ended";
        NavMemory::Free(p);
        NavMemory::Free(r);
        // A block from the heap goes back to the heap even inside a scope.
        NavMemory::Free(plain);
    }
    EXPECT_EQ(outer.BlocksOut(), 0u);
    EXPECT_EQ(inner.BlocksOut(), 0u);
    EXPECT_EQ(outer.HeapBlocks() + inner.HeapBlocks(), 3u);
    NavMemory::Free(nullptr);
}

}  // namespace
