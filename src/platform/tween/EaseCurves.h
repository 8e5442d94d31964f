/*
 * Turns normalized time into eased progress, one closed formula per curve and no state kept.
 * EvaluateCurve settles both ends first, then a switch picks the formula; the bounce and elastic
 * cases go through the helpers in ease_detail. Most in-out curves split at t = 0.5 and rescale t
 * for each half, and the halves have to meet at 0.5.
 */
#pragma once
// The easing formulas. Internal to the tween library: Evaluate (Ease.h) is the public entry.
#include <cmath>

#include "Ease.h"

namespace eng {
namespace ease_detail {

constexpr float kPiF = 3.14159265358979323846f;
constexpr float kBack = 1.70158f;
constexpr float kElasticPeriod = 0.3f;
// The in-out elastic curve stretches its period by half again, as the classic equations do.
constexpr float kElasticInOutPeriod = 0.3f * 1.5f;

// Four parabolas of equal steepness, each shifted to its own low point. They meet at 1: at t =
// 2/2.75 the second gives 7.5625 * (0.5/2.75)^2 + 0.75 = 0.25 + 0.75. Changing one offset alone
// opens a jump.
inline float OutBounce(float t) {
    constexpr float k = 7.5625f;
    if (t < 1.0f / 2.75f) return k * t * t;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return k * t * t + 0.984375f;
}

inline float InBounce(float t) {
    return 1.0f - OutBounce(1.0f - t);
}

// At u = 0 the wave is sin(-pi/2) = -1, which is what makes the elastic curves start or end on
// their exact values and the in-out halves meet at 0.5.
inline float ElasticWave(float u, float period) {
    // Amplitude 1 puts the phase shift at a quarter period.
    float s = period / 4.0f;
    return std::sin((u - s) * (2.0f * kPiF) / period);
}

}  // namespace ease_detail

// The curves themselves, inline so the tween update evaluates them without a call.
[[gnu::always_inline]] inline float EvaluateCurve(Ease ease, float t) {
    using namespace ease_detail;
    // The formulas alone would miss the ends: InExpo at 0 gives 2^-10, about 0.001. Past 1, InCirc
    // would take the root of a negative number.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kPiF * 0.5f);
        case Ease::OutSine:
            return std::sin(t * kPiF * 0.5f);
        case Ease::InOutSine:
            return -0.5f * (std::cos(kPiF * t) - 1.0f);
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return -t * (t - 2.0f);
        case Ease::InOutQuad:
            if (t < 0.5f) return 2.0f * t * t;
            t = 2.0f * t - 1.0f;
            return -0.5f * (t * (t - 2.0f) - 1.0f);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            t -= 1.0f;
            return t * t * t + 1.0f;
        case Ease::InOutCubic:
            if (t < 0.5f) return 4.0f * t * t * t;
            // Maps the second half onto [-1, 0): t = 0.75 becomes -0.5, giving 0.5 * (-0.125 + 2)
            // = 0.9375.
            t = 2.0f * t - 2.0f;
            return 0.5f * (t * t * t + 2.0f);
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            t -= 1.0f;
            // An even power drops the sign of the shifted t, so it is subtracted from 1 where the
            // cubic and quintic add theirs.
            return -(t * t * t * t - 1.0f);
        case Ease::InOutQuart:
            if (t < 0.5f) return 8.0f * t * t * t * t;
            t = 2.0f * t - 2.0f;
            return -0.5f * (t * t * t * t - 2.0f);
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint:
            t -= 1.0f;
            return t * t * t * t * t + 1.0f;
        case Ease::InOutQuint:
            if (t < 0.5f) return 16.0f * t * t * t * t * t;
            t = 2.0f * t - 2.0f;
            return 0.5f * (t * t * t * t * t + 2.0f);
        case Ease::InExpo:
            return std::exp2(10.0f * (t - 1.0f));
        case Ease::OutExpo:
            return 1.0f - std::exp2(-10.0f * t);
        case Ease::InOutExpo:
            if (t < 0.5f) return 0.5f * std::exp2(10.0f * (2.0f * t - 1.0f));
            return 0.5f * (2.0f - std::exp2(-10.0f * (2.0f * t - 1.0f)));
        case Ease::InCirc:
            return -(std::sqrt(1.0f - t * t) - 1.0f);
        case Ease::OutCirc:
            t -= 1.0f;
            return std::sqrt(1.0f - t * t);
        case Ease::InOutCirc:
            if (t < 0.5f) return -0.5f * (std::sqrt(1.0f - 4.0f * t * t) - 1.0f);
            t = 2.0f * t - 2.0f;
            return 0.5f * (std::sqrt(1.0f - t * t) + 1.0f);
        case Ease::InElastic:
            return -std::exp2(10.0f * (t - 1.0f)) * ElasticWave(t - 1.0f, kElasticPeriod);
        case Ease::OutElastic:
            return std::exp2(-10.0f * t) * ElasticWave(t, kElasticPeriod) + 1.0f;
        case Ease::InOutElastic: {
            float u = 2.0f * t - 1.0f;
            if (u < 0.0f) return -0.5f * std::exp2(10.0f * u) * ElasticWave(u, kElasticInOutPeriod);
            return 0.5f * std::exp2(-10.0f * u) * ElasticWave(u, kElasticInOutPeriod) + 1.0f;
        }
        case Ease::InBack:
            // Negative while t is below kBack / (kBack + 1), about 0.63; at t = 0.5 it gives about
            // -0.088.
            return t * t * ((kBack + 1.0f) * t - kBack);
        case Ease::OutBack:
            t -= 1.0f;
            return t * t * ((kBack + 1.0f) * t + kBack) + 1.0f;
        case Ease::InOutBack: {
            constexpr float s = kBack * 1.525f;
            t *= 2.0f;
            if (t < 1.0f) return 0.5f * (t * t * ((s + 1.0f) * t - s));
            t -= 2.0f;
            return 0.5f * (t * t * ((s + 1.0f) * t + s) + 2.0f);
        }
        case Ease::InBounce:
            return InBounce(t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            if (t < 0.5f) return InBounce(t * 2.0f) * 0.5f;
            return OutBounce(t * 2.0f - 1.0f) * 0.5f + 0.5f;
    }
    // Reached only by a value outside the enumerators, which then behaves as Linear.
    return t;
}

}  // namespace eng
