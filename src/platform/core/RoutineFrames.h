#pragma once
// Memory for the frames of routines. A routine's frame is made when the routine is called and freed when it
// ends, and the game starts short routines all the time (a pick-up, a draw, a payment), so each engine keeps
// the frames of ended routines, by size, for the next ones instead of going to the heap each time.
//
// A frame remembers where it came from: it may be freed after the frames of its engine are gone (a routine
// made and never started, destroyed late), and then goes back to the heap.
#include <cstddef>

namespace eng {

class RoutineFrames {
  public:
    RoutineFrames();
    ~RoutineFrames();
    RoutineFrames(const RoutineFrames&) = delete;
    RoutineFrames& operator=(const RoutineFrames&) = delete;

    // A frame of `size` bytes: a kept one when `frames` has one of that size, else new memory; with no
    // frames at all (a routine of no engine) plain heap memory.
    static void* Allocate(RoutineFrames* frames, std::size_t size);
    // `size` is the size it was allocated with.
    static void Free(void* frame, std::size_t size) noexcept;

    // Frames handed out and not yet freed.
    std::size_t LiveCount() const;
    // Frames kept for reuse.
    std::size_t SpareCount() const;

  private:
    struct Pool;
    Pool* _pool;
};

}  // namespace eng
