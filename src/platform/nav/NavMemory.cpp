#include "NavMemory.h"

#include <DetourAlloc.h>
#include <RecastAlloc.h>
#include <sanitizer/asan_interface.h>

#include <bit>
#include <cassert>
#include <cstdlib>

namespace eng {

// In front of every block the hooks hand out, so a free finds its way back without being told the size.
struct alignas(std::max_align_t) NavMemory::Block {
    NavMemory* owner;  // null: a plain heap block
    int sizeClass;
};

namespace {

// The memory of the build running on this thread, if any.
thread_local NavMemory* t_current = nullptr;

void* AllocateForRecast(size_t size, rcAllocHint) {
    return NavMemory::Allocate(size);
}
void* AllocateForDetour(size_t size, dtAllocHint) {
    return NavMemory::Allocate(size);
}

std::size_t ClassSize(int sizeClass) {
    return std::size_t{16} << sizeClass;
}

int ClassOf(std::size_t size) {
    return size <= 16 ? 0 : static_cast<int>(std::bit_width((size - 1) >> 4));
}

}  // namespace

NavMemory::NavMemory() {
    // Once for the process, before any block is handed out: every block the libraries free came from here.
    static const bool hooked = [] {
        rcAllocSetCustom(&AllocateForRecast, &NavMemory::Free);
        dtAllocSetCustom(&AllocateForDetour, &NavMemory::Free);
        return true;
    }();
    (void)hooked;
}

NavMemory::~NavMemory() {
    assert(_blocksOut == 0 && "a mesh block outlived the memory it came from");
    for (Block*& head : _spare) {
        while (head) {
            ASAN_UNPOISON_MEMORY_REGION(head + 1, ClassSize(head->sizeClass));
            Block* next = *reinterpret_cast<Block**>(head + 1);
            std::free(head);
            head = next;
        }
    }
}

NavMemory::Use::Use(NavMemory& memory) : _previous(t_current) {
    t_current = &memory;
}

NavMemory::Use::~Use() {
    t_current = _previous;
}

void* NavMemory::Allocate(std::size_t size) {
    return t_current ? t_current->Take(size) : Plain(size);
}

void* NavMemory::Plain(std::size_t size) {
    auto* block = static_cast<Block*>(std::malloc(sizeof(Block) + size));
    if (!block) return nullptr;
    block->owner = nullptr;
    block->sizeClass = -1;
    return block + 1;
}

void NavMemory::Free(void* p) {
    if (!p) return;
    Block* block = static_cast<Block*>(p) - 1;
    if (block->owner)
        block->owner->Give(block);
    else
        std::free(block);
}

void* NavMemory::Take(std::size_t size) {
    const int sizeClass = ClassOf(size);
    if (sizeClass >= kClasses) return Plain(size);  // beyond any buffer a mesh needs
    Block*& head = _spare[static_cast<std::size_t>(sizeClass)];
    Block* block = head;
    if (block) {
        ASAN_UNPOISON_MEMORY_REGION(block + 1, sizeof(Block*));
        head = *reinterpret_cast<Block**>(block + 1);
    } else {
        block = static_cast<Block*>(std::malloc(sizeof(Block) + ClassSize(sizeClass)));
        if (!block) return nullptr;
        block->owner = this;
        block->sizeClass = sizeClass;
        ++_heapBlocks;
    }
    ++_blocksOut;
    // Under the address sanitizer the block reads as exactly the size asked for.
    ASAN_UNPOISON_MEMORY_REGION(block + 1, size);
    ASAN_POISON_MEMORY_REGION(reinterpret_cast<char*>(block + 1) + size, ClassSize(sizeClass) - size);
    return block + 1;
}

void NavMemory::Give(Block* block) {
    // A spare block keeps the next spare of its size in its first bytes.
    Block*& head = _spare[static_cast<std::size_t>(block->sizeClass)];
    ASAN_UNPOISON_MEMORY_REGION(block + 1, sizeof(Block*));
    *reinterpret_cast<Block**>(block + 1) = head;
    head = block;
    --_blocksOut;
    // A spare block is out of bounds to everyone until it is handed out again.
    ASAN_POISON_MEMORY_REGION(block + 1, ClassSize(block->sizeClass));
}

}  // namespace eng
