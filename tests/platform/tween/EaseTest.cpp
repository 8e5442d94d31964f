// The easing curves against the classic equations, written here in their original form
// (time, begin, change, duration) in double precision, independently of the library's normalized code.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "platform/tween/Ease.h"

namespace {

using Ref = std::function<double(double t, double b, double c, double d)>;
// Written out because standard C++ does not guarantee M_PI in <cmath>.
constexpr double kPi = 3.14159265358979323846;

// Four parabolas, each shifted to its own centre and raised so that neighbours meet at height 1.
// The first condition also divides t by d, and the later branches rely on that. With d = 1, t =
// 0.5 falls in the second arc: 0.5 - 0.54545 = -0.04545, and 7.5625 * 0.002066 + 0.75 = 0.765625.
double OutBounceRef(double t, double b, double c, double d) {
    if ((t /= d) < (1 / 2.75)) return c * (7.5625 * t * t) + b;
    if (t < (2 / 2.75)) {
        t -= (1.5 / 2.75);
        return c * (7.5625 * t * t + .75) + b;
    }
    if (t < (2.5 / 2.75)) {
        t -= (2.25 / 2.75);
        return c * (7.5625 * t * t + .9375) + b;
    }
    t -= (2.625 / 2.75);
    return c * (7.5625 * t * t + .984375) + b;
}
// The outward bounce played backwards and turned upside down. It is asked for with a begin of 0
// and b is added here, so that b counts once.
double InBounceRef(double t, double b, double c, double d) {
    return c - OutBounceRef(d - t, 0, c, d) + b;
}

// Both ends are returned directly because the formula misses the start: with b = 0 and c = 1 it
// would give about -0.0005 at t = 0. The zero test comes before the division and the end test uses
// the divided t.
double InElasticRef(double t, double b, double c, double d) {
    if (t == 0) return b;
    if ((t /= d) == 1) return b + c;
    // p is the length of one swing and s a quarter of it, which puts the sine at -1 where the
    // curve reaches its target. Both scale with d, so the shape does not depend on the duration.
    double p = d * .3, a = c, s = p / 4;
    t -= 1;
    return -(a * std::pow(2, 10 * t) * std::sin((t * d - s) * (2 * kPi) / p)) + b;
}
double OutElasticRef(double t, double b, double c, double d) {
    if (t == 0) return b;
    // Without this the curve would end at about 1.0005 for a change of 1, since the swing has
    // faded only to 2^-10 by then.
    if ((t /= d) == 1) return b + c;
    double p = d * .3, a = c, s = p / 4;
    return a * std::pow(2, -10 * t) * std::sin((t * d - s) * (2 * kPi) / p) + c + b;
}
double InOutElasticRef(double t, double b, double c, double d) {
    if (t == 0) return b;
    // Dividing by half the duration makes t run from 0 to 2, so the end is at 2 and the halves
    // part at 1. Both halves give c / 2 there, which keeps the curve unbroken.
    if ((t /= d / 2) == 2) return b + c;
    double p = d * (.3 * 1.5), a = c, s = p / 4;
    if (t < 1) {
        t -= 1;
        return -.5 * (a * std::pow(2, 10 * t) * std::sin((t * d - s) * (2 * kPi) / p)) + b;
    }
    t -= 1;
    return a * std::pow(2, -10 * t) * std::sin((t * d - s) * (2 * kPi) / p) * .5 + c + b;
}

// Ties a library curve to its reference. The name labels failures and is also the spelling that
// the name test expects from the library, so it cannot be reworded freely.
struct Case {
    eng::Ease ease;
    const char* name;
    Ref ref;
};

// All three tests walk this table, and the first one compares its length with the library's count,
// so a new curve needs a row here. Ends that a formula misses, as in the exponential rows, are
// handled by explicit checks.
const Case kCases[] = {
    {eng::Ease::Linear, "Linear", [](double t, double b, double c, double d) { return c * t / d + b; }},
    {eng::Ease::InSine, "InSine",
     [](double t, double b, double c, double d) { return -c * std::cos(t / d * (kPi / 2)) + c + b; }},
    {eng::Ease::OutSine, "OutSine",
     [](double t, double b, double c, double d) { return c * std::sin(t / d * (kPi / 2)) + b; }},
    {eng::Ease::InOutSine, "InOutSine",
     [](double t, double b, double c, double d) { return -c / 2 * (std::cos(kPi * t / d) - 1) + b; }},
    {eng::Ease::InQuad, "InQuad",
     [](double t, double b, double c, double d) {
         t /= d;
         return c * t * t + b;
     }},
    {eng::Ease::OutQuad, "OutQuad",
     [](double t, double b, double c, double d) {
         t /= d;
         return -c * t * (t - 2) + b;
     }},
    {eng::Ease::InOutQuad, "InOutQuad",
     [](double t, double b, double c, double d) {
         // Here t becomes 0 to 2, and the first half ends at 1. Three quarters of the way, t is
         // 1.5, then 0.5 after the decrement, and -0.5 * (0.5 * -1.5 - 1) = 0.875.
         if ((t /= d / 2) < 1) return c / 2 * t * t + b;
         --t;
         return -c / 2 * (t * (t - 2) - 1) + b;
     }},
    {eng::Ease::InCubic, "InCubic",
     [](double t, double b, double c, double d) {
         t /= d;
         return c * t * t * t + b;
     }},
    {eng::Ease::OutCubic, "OutCubic",
     [](double t, double b, double c, double d) {
         t = t / d - 1;
         return c * (t * t * t + 1) + b;
     }},
    {eng::Ease::InOutCubic, "InOutCubic",
     [](double t, double b, double c, double d) {
         if ((t /= d / 2) < 1) return c / 2 * t * t * t + b;
         // Moves the second half to -1 .. 0, so the power fades to zero at the end. At three
         // quarters, 1.5 becomes -0.5, and (-0.125 + 2) / 2 = 0.9375.
         t -= 2;
         return c / 2 * (t * t * t + 2) + b;
     }},
    {eng::Ease::InQuart, "InQuart",
     [](double t, double b, double c, double d) {
         t /= d;
         return c * t * t * t * t + b;
     }},
    {eng::Ease::OutQuart, "OutQuart",
     [](double t, double b, double c, double d) {
         t = t / d - 1;
         // An even power stays positive for negative t, hence the leading minus and the - 1 where
         // the cubic and quintic rows have + 1. Halfway this gives -(0.0625 - 1) = 0.9375.
         return -c * (t * t * t * t - 1) + b;
     }},
    {eng::Ease::InOutQuart, "InOutQuart",
     [](double t, double b, double c, double d) {
         if ((t /= d / 2) < 1) return c / 2 * t * t * t * t + b;
         t -= 2;
         return -c / 2 * (t * t * t * t - 2) + b;
     }},
    {eng::Ease::InQuint, "InQuint",
     [](double t, double b, double c, double d) {
         t /= d;
         return c * t * t * t * t * t + b;
     }},
    {eng::Ease::OutQuint, "OutQuint",
     [](double t, double b, double c, double d) {
         t = t / d - 1;
         return c * (t * t * t * t * t + 1) + b;
     }},
    {eng::Ease::InOutQuint, "InOutQuint",
     [](double t, double b, double c, double d) {
         if ((t /= d / 2) < 1) return c / 2 * t * t * t * t * t + b;
         t -= 2;
         return c / 2 * (t * t * t * t * t + 2) + b;
     }},
    {eng::Ease::InExpo, "InExpo",
     [](double t, double b, double c, double d) {
         // The power is 2^-10 at the start, about 0.001 and not 0, so the start needs its own
         // answer; the end comes out right by itself.
         return t == 0 ? b : c * std::pow(2, 10 * (t / d - 1)) + b;
     }},
    {eng::Ease::OutExpo, "OutExpo",
     [](double t, double b, double c, double d) {
         return t == d ? b + c : c * (-std::pow(2, -10 * t / d) + 1) + b;
     }},
    {eng::Ease::InOutExpo, "InOutExpo",
     [](double t, double b, double c, double d) {
         // Both ends are compared before t is rescaled below; after that, t == d would no longer
         // mean the end.
         if (t == 0) return b;
         if (t == d) return b + c;
         if ((t /= d / 2) < 1) return c / 2 * std::pow(2, 10 * (t - 1)) + b;
         t -= 1;
         return c / 2 * (-std::pow(2, -10 * t) + 2) + b;
     }},
    {eng::Ease::InCirc, "InCirc",
     [](double t, double b, double c, double d) {
         t /= d;
         // The root needs t within 0 .. 1, which holds for the samples taken. At t = 0.6 the
         // result is 1 - 0.8 = 0.2.
         return -c * (std::sqrt(1 - t * t) - 1) + b;
     }},
    {eng::Ease::OutCirc, "OutCirc",
     [](double t, double b, double c, double d) {
         t = t / d - 1;
         return c * std::sqrt(1 - t * t) + b;
     }},
    {eng::Ease::InOutCirc, "InOutCirc",
     [](double t, double b, double c, double d) {
         if ((t /= d / 2) < 1) return -c / 2 * (std::sqrt(1 - t * t) - 1) + b;
         t -= 2;
         return c / 2 * (std::sqrt(1 - t * t) + 1) + b;
     }},
    {eng::Ease::InElastic, "InElastic", InElasticRef},
    {eng::Ease::OutElastic, "OutElastic", OutElasticRef},
    {eng::Ease::InOutElastic, "InOutElastic", InOutElasticRef},
    {eng::Ease::InBack, "InBack",
     [](double t, double b, double c, double d) {
         // Sets how far the curve backs away before it moves forward. Halfway, 0.25 * (2.70158 *
         // 0.5 - 1.70158) is about -0.088, below the starting value.
         double s = 1.70158;
         t /= d;
         return c * t * t * ((s + 1) * t - s) + b;
     }},
    {eng::Ease::OutBack, "OutBack",
     [](double t, double b, double c, double d) {
         double s = 1.70158;
         t = t / d - 1;
         return c * (t * t * ((s + 1) * t + s) + 1) + b;
     }},
    {eng::Ease::InOutBack, "InOutBack",
     [](double t, double b, double c, double d) {
         // Each half is scaled by c / 2, which would halve the overshoot as well; the larger s
         // brings it back to about a tenth of the change.
         double s = 1.70158 * 1.525;
         if ((t /= d / 2) < 1) return c / 2 * (t * t * ((s + 1) * t - s)) + b;
         t -= 2;
         return c / 2 * (t * t * ((s + 1) * t + s) + 2) + b;
     }},
    {eng::Ease::InBounce, "InBounce", InBounceRef},
    {eng::Ease::OutBounce, "OutBounce", OutBounceRef},
    {eng::Ease::InOutBounce, "InOutBounce",
     [](double t, double b, double c, double d) {
         // Each half runs a whole bounce at double speed and half height. A quarter of the way in,
         // the inward bounce is at 0.234375, so the result is 0.1171875.
         if (t < d / 2) return InBounceRef(t * 2, 0, c, d) * .5 + b;
         return OutBounceRef(t * 2 - d, 0, c, d) * .5 + c * .5 + b;
     }},
};

TEST(Ease, EveryCurveMatchesTheClassicEquations) {
    ASSERT_EQ(std::size(kCases), static_cast<std::size_t>(eng::kEaseCount));
    // A duration other than 1 checks the reference's scaling as well; the library works on normalized time.
    const double d = 2.5;
    for (const Case& c : kCases) {
        // 201 samples take in both ends and, at i = 100, the exact middle where the two-part
        // curves change branch.
        for (int i = 0; i <= 200; ++i) {
            double t = d * i / 200.0;
            double expected = c.ref(t, 0, 1, d);
            // The ratio is formed in double and narrowed once, and the tolerance below leaves room
            // for the float result.
            float actual = eng::Evaluate(c.ease, static_cast<float>(t / d));
            EXPECT_NEAR(actual, expected, 1e-5) << c.name << " at t=" << i / 200.0;
        }
    }
}

// Compares without a tolerance, so a curve whose formula only comes close to 0 or 1 fails here
// even though it passes the test above.
TEST(Ease, EndsAreExactAndTimeIsClamped) {
    for (const Case& c : kCases) {
        EXPECT_EQ(eng::Evaluate(c.ease, 0.0f), 0.0f) << c.name;
        EXPECT_EQ(eng::Evaluate(c.ease, 1.0f), 1.0f) << c.name;
        EXPECT_EQ(eng::Evaluate(c.ease, -0.5f), 0.0f) << c.name;
        EXPECT_EQ(eng::Evaluate(c.ease, 1.5f), 1.0f) << c.name;
    }
}

TEST(Ease, NamesRoundTrip) {
    for (const Case& c : kCases) {
        EXPECT_EQ(eng::EaseName(c.ease), c.name);
        eng::Ease parsed = eng::Ease::Linear;
        ASSERT_TRUE(eng::ParseEase(c.name, parsed)) << c.name;
        EXPECT_EQ(parsed, c.ease);
    }
    // Starts at a value other than Linear, so that a failed parse which reset the output to the
    // first curve would be noticed.
    eng::Ease untouched = eng::Ease::InBack;
    EXPECT_FALSE(eng::ParseEase("EaseOutQuad", untouched));
    EXPECT_EQ(untouched, eng::Ease::InBack);
}

}  // namespace
