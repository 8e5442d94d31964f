#pragma once
// Reads and writes a tweened value through the caller's getter and setter, as up to four floats. The getter
// and setter are kept together inside the tween record (no heap memory for small captures).
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

#include "InlineFunction.h"
#include "platform/core/Math.h"

namespace eng {

template <class T>
struct TweenValueTraits;
template <>
struct TweenValueTraits<float> {
    static constexpr int kComponents = 1;
    static void Pack(float v, float* o) { o[0] = v; }
    static float Unpack(const float* i) { return i[0]; }
};
template <>
struct TweenValueTraits<Vec2> {
    static constexpr int kComponents = 2;
    static void Pack(Vec2 v, float* o) { o[0] = v.x, o[1] = v.y; }
    static Vec2 Unpack(const float* i) { return {i[0], i[1]}; }
};
template <>
struct TweenValueTraits<Vec3> {
    static constexpr int kComponents = 3;
    static void Pack(Vec3 v, float* o) { o[0] = v.x, o[1] = v.y, o[2] = v.z; }
    static Vec3 Unpack(const float* i) { return {i[0], i[1], i[2]}; }
};
template <>
struct TweenValueTraits<Color> {
    static constexpr int kComponents = 4;
    static void Pack(Color v, float* o) { o[0] = v.r, o[1] = v.g, o[2] = v.b, o[3] = v.a; }
    static Color Unpack(const float* i) { return {i[0], i[1], i[2], i[3]}; }
};

// Stands in for a getter when the start value is given explicitly.
struct NoGetter {};

class ValueAccess {
  public:
    static constexpr std::size_t kInlineSize = 64;

    ValueAccess() = default;
    ValueAccess(ValueAccess&& o) noexcept { MoveFrom(o); }
    ValueAccess& operator=(ValueAccess&& o) noexcept {
        if (this != &o) {
            Reset();
            MoveFrom(o);
        }
        return *this;
    }
    ValueAccess(const ValueAccess&) = delete;
    ValueAccess& operator=(const ValueAccess&) = delete;
    ~ValueAccess() { Reset(); }

    // T is float, Vec2, Vec3 or Color; the getter returns T (or is NoGetter), the setter takes T.
    template <class T, class G, class S>
    static ValueAccess Make(G&& getter, S&& setter) {
        using H = Holder<T, std::decay_t<G>, std::decay_t<S>>;
        ValueAccess a;
        if constexpr (sizeof(H) <= kInlineSize && alignof(H) <= alignof(std::max_align_t) &&
                      std::is_nothrow_move_constructible_v<H>) {
            ::new (static_cast<void*>(a._buf)) H{std::forward<G>(getter), std::forward<S>(setter)};
            a._ops = &kOps<H, false>;
        } else {
            ++detail::inlineFunctionHeapFallbacks;
            *reinterpret_cast<H**>(a._buf) = new H{std::forward<G>(getter), std::forward<S>(setter)};
            a._ops = &kOps<H, true>;
        }
        return a;
    }

    explicit operator bool() const { return _ops != nullptr; }
    bool HasGetter() const { return _ops && _ops->get; }
    void Get(float* out) const {
        if (_ops && _ops->get) _ops->get(Object(), out);
    }
    void Set(const float* in) const {
        if (_ops) _ops->set(Object(), in);
    }
    void Reset() {
        if (_ops) {
            _ops->destroy(_buf);
            _ops = nullptr;
        }
    }

  private:
    template <class T, class G, class S>
    struct Holder {
        G get;
        S set;
    };
    struct Ops {
        void (*get)(void*, float*);
        void (*set)(void*, const float*);
        void (*move)(void*, void*);
        void (*destroy)(void*);
        bool heap;
    };
    template <class H>
    static H* Self(void* p, bool heap) {
        return heap ? *static_cast<H**>(p) : static_cast<H*>(p);
    }
    template <class H>
    struct HolderTypes;
    template <class T, class G, class S>
    struct HolderTypes<Holder<T, G, S>> {
        using Value = T;
        static constexpr bool kHasGetter = !std::is_same_v<G, NoGetter>;
    };
    template <class H, bool Heap>
    static void GetImpl(void* p, float* out) {
        using T = typename HolderTypes<H>::Value;
        if constexpr (HolderTypes<H>::kHasGetter)
            TweenValueTraits<T>::Pack(static_cast<T>(Self<H>(p, Heap)->get()), out);
    }
    template <class H, bool Heap>
    static void SetImpl(void* p, const float* in) {
        using T = typename HolderTypes<H>::Value;
        Self<H>(p, Heap)->set(TweenValueTraits<T>::Unpack(in));
    }
    template <class H, bool Heap>
    static constexpr Ops kOps = {
        HolderTypes<H>::kHasGetter ? &GetImpl<H, Heap> : nullptr,
        &SetImpl<H, Heap>,
        [](void* dst, void* src) {
            if constexpr (Heap) {
                *static_cast<H**>(dst) = *static_cast<H**>(src);
            } else {
                ::new (dst) H(std::move(*static_cast<H*>(src)));
                static_cast<H*>(src)->~H();
            }
        },
        [](void* p) {
            if constexpr (Heap)
                delete *static_cast<H**>(p);
            else
                static_cast<H*>(p)->~H();
        },
        Heap,
    };

    void* Object() const { return const_cast<unsigned char*>(_buf); }
    void MoveFrom(ValueAccess& o) noexcept {
        if (!o._ops) return;
        o._ops->move(_buf, o._buf);
        _ops = o._ops;
        o._ops = nullptr;
    }

    alignas(std::max_align_t) unsigned char _buf[kInlineSize];
    const Ops* _ops = nullptr;
};

}  // namespace eng
