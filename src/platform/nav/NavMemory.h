#pragma once
// Memory for the polygon mesh library, kept by one mesh from build to build. A rebuild asks for the same
// buffers as the build before it (the same grid, about the same spans), so blocks given back are kept by
// size and handed out again instead of going back to the heap: after the first build a rebuild touches
// neither the heap nor fresh pages.
//
// The library's allocation hooks are process-wide and carry no context, so a build names its memory for
// the thread it runs on with a `Use` scope; blocks remember their owner, so they go back to it whenever and
// wherever they are freed. Outside any scope the hooks serve plain heap blocks.
#include <array>
#include <cstddef>

namespace eng {

class NavMemory {
  public:
    NavMemory();
    ~NavMemory();  // every block handed out must have come back
    NavMemory(const NavMemory&) = delete;
    NavMemory& operator=(const NavMemory&) = delete;

    // While it lives, the library's allocations on this thread come from `memory`.
    class Use {
      public:
        explicit Use(NavMemory& memory);
        ~Use();
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;

      private:
        NavMemory* _previous;
    };

    // Blocks taken from the heap so far, and blocks out now: a rebuild that reuses everything adds to
    // neither.
    std::size_t HeapBlocks() const { return _heapBlocks; }
    std::size_t BlocksOut() const { return _blocksOut; }

    // What the hooks call.
    static void* Allocate(std::size_t size);
    static void Free(void* p);

  private:
    struct Block;
    static constexpr int kClasses = 48;  // powers of two from 16 bytes

    static void* Plain(std::size_t size);
    void* Take(std::size_t size);
    void Give(Block* block);

    std::array<Block*, kClasses> _spare{};
    std::size_t _heapBlocks = 0;
    std::size_t _blocksOut = 0;
};

}  // namespace eng
