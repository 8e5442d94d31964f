#pragma once
// A move-only callable kept inside its owner when small enough, so that storing a tween callback needs no
// heap memory. Larger callables fall back to the heap; the number of such fallbacks is counted, so a
// benchmark or test can see when a caller captures too much.
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace eng {

namespace detail {
inline long inlineFunctionHeapFallbacks = 0;
}

template <class Sig, std::size_t Size = 48>
class InlineFunction;

template <class R, class... A, std::size_t Size>
class InlineFunction<R(A...), Size> {
  public:
    InlineFunction() = default;
    InlineFunction(std::nullptr_t) {}
    template <
        class F, class D = std::decay_t<F>,
        class = std::enable_if_t<!std::is_same_v<D, InlineFunction> && std::is_invocable_r_v<R, D&, A...>>>
    InlineFunction(F&& f) {
        if constexpr (std::is_constructible_v<bool, const D&>) {
            // Empty function objects and null function pointers make an empty callable.
            if (!static_cast<bool>(f)) return;
        }
        if constexpr (Fits<D>()) {
            ::new (static_cast<void*>(_buf)) D(std::forward<F>(f));
            _ops = &kInlineOps<D>;
        } else {
            ++detail::inlineFunctionHeapFallbacks;
            *reinterpret_cast<D**>(_buf) = new D(std::forward<F>(f));
            _ops = &kHeapOps<D>;
        }
    }
    InlineFunction(InlineFunction&& o) noexcept { MoveFrom(o); }
    InlineFunction& operator=(InlineFunction&& o) noexcept {
        if (this != &o) {
            Reset();
            MoveFrom(o);
        }
        return *this;
    }
    InlineFunction(const InlineFunction&) = delete;
    InlineFunction& operator=(const InlineFunction&) = delete;
    ~InlineFunction() { Reset(); }

    explicit operator bool() const { return _ops != nullptr; }
    R operator()(A... args) const {
        return _ops->call(const_cast<unsigned char*>(_buf), std::forward<A>(args)...);
    }
    void Reset() {
        if (_ops) {
            _ops->destroy(_buf);
            _ops = nullptr;
        }
    }
    bool OnHeap() const { return _ops && _ops->heap; }

    template <class F>
    static constexpr bool Fits() {
        return sizeof(F) <= Size && alignof(F) <= alignof(std::max_align_t) &&
               std::is_nothrow_move_constructible_v<F>;
    }

  private:
    struct Ops {
        // Arguments by value, so pointers and small values reach the callable in registers.
        R (*call)(void*, A...);
        void (*move)(void* dst, void* src);
        void (*destroy)(void*);
        bool heap;
    };
    template <class D>
    static constexpr Ops kInlineOps = {
        [](void* p, A... a) -> R { return (*static_cast<D*>(p))(std::forward<A>(a)...); },
        [](void* dst, void* src) {
            ::new (dst) D(std::move(*static_cast<D*>(src)));
            static_cast<D*>(src)->~D();
        },
        [](void* p) { static_cast<D*>(p)->~D(); },
        false,
    };
    template <class D>
    static constexpr Ops kHeapOps = {
        [](void* p, A... a) -> R { return (**static_cast<D**>(p))(std::forward<A>(a)...); },
        [](void* dst, void* src) { *static_cast<D**>(dst) = *static_cast<D**>(src); },
        [](void* p) { delete *static_cast<D**>(p); },
        true,
    };

    void MoveFrom(InlineFunction& o) noexcept {
        if (!o._ops) return;
        o._ops->move(_buf, o._buf);
        _ops = o._ops;
        o._ops = nullptr;
    }

    alignas(std::max_align_t) unsigned char _buf[Size];
    const Ops* _ops = nullptr;
};

// Start, update, completion and kill callbacks of tweens and sequences.
using TweenCallback = InlineFunction<void()>;

}  // namespace eng
