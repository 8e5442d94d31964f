#pragma once
// Reads and writes a tweened value through the caller's getter and setter, as up to four floats. The two are
// kept apart: the getter is read once, when the tween starts; the setter on every step, so it sits with the
// values it receives. Both hold small captures inline (no heap memory).
#include <cstring>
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

// The floats of a value handed to a setter: one vector, so they arrive in a register rather than through
// memory (plain floats on targets without one).
typedef float TweenLanes __attribute__((vector_size(16)));

struct ValueAccess {
    // Captures of up to 24 bytes stay inline: a pointer or two, as setters of interface values take.
    using Getter = InlineFunction<void(float*), 24>;
    using Setter = InlineFunction<void(TweenLanes), 24>;

    // T is float, Vec2, Vec3 or Color; the getter returns T (or is NoGetter), the setter takes T.
    template <class T, class G, class S>
    static ValueAccess Make(G&& getter, S&& setter) {
        ValueAccess a;
        if constexpr (!std::is_same_v<std::decay_t<G>, NoGetter>)
            a.get = Getter([g = std::forward<G>(getter)](float* out) mutable {
                TweenValueTraits<T>::Pack(static_cast<T>(g()), out);
            });
        a.set = Setter([s = std::forward<S>(setter)](TweenLanes in) mutable {
            float v[4];
            std::memcpy(v, &in, sizeof v);
            s(TweenValueTraits<T>::Unpack(v));
        });
        return a;
    }

    bool HasGetter() const { return static_cast<bool>(get); }

    Getter get;
    Setter set;
};

}  // namespace eng
