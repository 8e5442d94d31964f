#pragma once
// Timed routines: coroutines owned by a scene object.
//   Routine Saw() { while (true) { co_await Wait(0.06f); ... } }
//   StartRoutine(Saw());
// A routine may also await another routine, which then runs to its end first.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

#include "Coroutine.h"
#include "RoutineFrames.h"

namespace eng {

class Component;
using RoutineId = std::uint64_t;

namespace detail {
// The scheduler's record of a started routine; every routine it awaits shares it.
struct RoutineState;
// The frames of the engine running the component's scene; null while none does.
RoutineFrames* FramesOf(const Component& component);
}  // namespace detail

class Routine {
  public:
    struct promise_type {
        // A component's routine takes its frame from its engine's frames (the component is the first
        // argument the frame's allocation sees); any other routine from the heap.
        template <class Self, class... Args>
        requires requires(Self& self) { detail::FramesOf(self); }
        static void* operator new(std::size_t size, Self& self, Args&...) {
            return RoutineFrames::Allocate(detail::FramesOf(self), size);
        }
        static void* operator new(std::size_t size) { return RoutineFrames::Allocate(nullptr, size); }
        static void operator delete(void* frame, std::size_t size) noexcept {
            RoutineFrames::Free(frame, size);
        }

        coro::coroutine_handle<> continuation;  // the awaiting routine, when nested
        detail::RoutineState* state = nullptr;  // set by the scheduler, passed down to awaited routines
        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            coro::coroutine_handle<> await_suspend(coro::coroutine_handle<promise_type> h) noexcept {
                if (h.promise().continuation) return h.promise().continuation;
                return coro::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _handle(h) {}
    Routine(Routine&& o) noexcept : _handle(std::exchange(o._handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            _handle = std::exchange(o._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(_handle); }
    bool Done() const { return !_handle || _handle.done(); }
    Handle Release() { return std::exchange(_handle, {}); }

    // Awaiting a routine runs it inside the caller until it finishes.
    bool await_ready() const noexcept { return !_handle || _handle.done(); }
    coro::coroutine_handle<> await_suspend(coro::coroutine_handle<promise_type> caller) noexcept {
        _handle.promise().continuation = caller;
        _handle.promise().state = caller.promise().state;
        return _handle;
    }
    void await_resume() const noexcept {}

  private:
    void Reset() {
        if (_handle) _handle.destroy();
        _handle = {};
    }
    Handle _handle;
};

// What a suspended routine waits for, recorded with its scheduler.
enum class WaitKind { None, ScaledSeconds, RealSeconds, NextFrame, NextFixedStep, Until };

struct WaitAwaiter {
    WaitKind kind;
    double seconds = 0;
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(coro::coroutine_handle<Routine::promise_type> h) noexcept;
    void await_resume() const noexcept {}
};

// Resumes after `seconds` of scaled game time.
WaitAwaiter Wait(float seconds);
// Resumes after `seconds` of real time, whatever the time scale.
WaitAwaiter WaitRealtime(float seconds);
// Resumes in the next frame.
WaitAwaiter NextFrame();
// Resumes after the next fixed (physics) step.
WaitAwaiter NextFixedStep();
// Resumes in the first frame in which `predicate` holds (checked once per frame).
WaitAwaiter WaitUntil(std::function<bool()> predicate);

}  // namespace eng
