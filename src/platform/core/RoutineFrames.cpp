#include "RoutineFrames.h"

#include <cstdint>
#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MILL_FRAMES_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define MILL_FRAMES_ASAN 1
#endif
#ifdef MILL_FRAMES_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace eng {

namespace {

// Frames are kept in classes of this many bytes; larger ones always come from the heap.
constexpr std::size_t kClassBytes = 64;
constexpr std::size_t kClasses = 64;
// Kept frames per class, beyond what a busy scene ends at once.
constexpr std::size_t kSparePerClass = 512;

// Put before each frame; its size keeps the frame aligned as new would.
struct alignas(__STDCPP_DEFAULT_NEW_ALIGNMENT__) Header {
    void* pool;  // RoutineFrames::Pool, or null for heap memory
};

// A kept frame links to the next of its class through its own memory.
struct Spare {
    Spare* next;
};

std::size_t ClassOf(std::size_t size) {
    return (size + sizeof(Header) + kClassBytes - 1) / kClassBytes;
}

// Kept frames are poisoned, so the sanitizer still reports a routine used after its end.
void Poison(void* block, std::size_t bytes) {
#ifdef MILL_FRAMES_ASAN
    ASAN_POISON_MEMORY_REGION(static_cast<char*>(block) + sizeof(Spare), bytes - sizeof(Spare));
#else
    (void)block;
    (void)bytes;
#endif
}

void Unpoison(void* block, std::size_t bytes) {
#ifdef MILL_FRAMES_ASAN
    ASAN_UNPOISON_MEMORY_REGION(block, bytes);
#else
    (void)block;
    (void)bytes;
#endif
}

}  // namespace

struct RoutineFrames::Pool {
    Spare* spare[kClasses] = {};
    std::size_t spareCount[kClasses] = {};
    std::size_t live = 0;
    // Its engine's frames are gone: the frames still out go back to the heap, the last one takes the pool.
    bool orphaned = false;

    void ReleaseSpare() {
        for (std::size_t c = 0; c < kClasses; ++c) {
            while (Spare* s = spare[c]) {
                Unpoison(s, c * kClassBytes);
                spare[c] = s->next;
                ::operator delete(s);
            }
            spareCount[c] = 0;
        }
    }
};

RoutineFrames::RoutineFrames() : _pool(new Pool) {}

RoutineFrames::~RoutineFrames() {
    _pool->ReleaseSpare();
    if (_pool->live == 0)
        delete _pool;
    else
        _pool->orphaned = true;
}

void* RoutineFrames::Allocate(RoutineFrames* frames, std::size_t size) {
    std::size_t c = ClassOf(size);
    Pool* pool = frames && c < kClasses ? frames->_pool : nullptr;
    void* block = nullptr;
    if (pool && pool->spare[c]) {
        Spare* s = pool->spare[c];
        Unpoison(s, c * kClassBytes);
        pool->spare[c] = s->next;
        --pool->spareCount[c];
        block = s;
    } else {
        block = ::operator new(pool ? c* kClassBytes : size + sizeof(Header));
    }
    if (pool) ++pool->live;
    auto* header = new (block) Header{pool};
    return header + 1;
}

void RoutineFrames::Free(void* frame, std::size_t size) noexcept {
    if (!frame) return;
    Header* header = static_cast<Header*>(frame) - 1;
    auto* pool = static_cast<Pool*>(header->pool);
    if (!pool) {
        ::operator delete(header);
        return;
    }
    --pool->live;
    std::size_t c = ClassOf(size);
    if (pool->orphaned || pool->spareCount[c] >= kSparePerClass) {
        ::operator delete(header);
        if (pool->orphaned && pool->live == 0) delete pool;
        return;
    }
    auto* s = new (header) Spare{pool->spare[c]};
    pool->spare[c] = s;
    ++pool->spareCount[c];
    Poison(s, c * kClassBytes);
}

std::size_t RoutineFrames::LiveCount() const {
    return _pool->live;
}

std::size_t RoutineFrames::SpareCount() const {
    std::size_t n = 0;
    for (std::size_t count : _pool->spareCount) n += count;
    return n;
}

}  // namespace eng
