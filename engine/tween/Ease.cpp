#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>
#include <utility>
#include <vector>

#include <cctype>
#include <cmath>
#include <string>

#include "engine/core/Math.h"

namespace engine {

namespace {

constexpr float HALF_PI = Mathf::PI * 0.5f;
constexpr float TWO_PI = Mathf::PI * 2.0f;

float Power(float t, int n) {
    float r = 1.0f;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}
float InPower(float t, int n) { return Power(t, n); }
float OutPower(float t, int n) { return 1.0f - Power(1.0f - t, n); }
// The factor 2^(n-1) makes both halves meet at 0.5. With n = 2, t = 0.25 gives 2 * 0.0625 = 0.125,
// and t = 0.75 gives 1 - 0.25 * 0.5 = 0.875, its mirror image.
float InOutPower(float t, int n) {
    return t < 0.5f ? Power(2.0f, n - 1) * Power(t, n) : 1.0f - Power(-2.0f * t + 2.0f, n) * 0.5f;
}

float OutBounce(float t) {
    // n is d squared, so n * (x / d)^2 is just x squared: the first arc reaches 1 at t = 1 / d.
    // Each later arc is centred between its two limits and raised to touch 1 at both: at t = 2 / d
    // the second gives 0.5 squared + 0.75 = 1.
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// The swing of the elastic curves, written once for the out curve: 1 at u = 0 decaying towards 0, so that
// in, out and in-out are mirror images of it.
float ElasticDecay(float u, float amplitude, float period) {
    float a = amplitude < 1.0f ? 1.0f : amplitude;
    // The shift makes the swing start at -1: with amplitude 1 it is a quarter period, and sin(-PI
    // / 2) is -1. The out curve adds 1 and so starts at 0. asin needs an argument of at most 1,
    // hence the lower bound on `a`.
    float shift = period / TWO_PI * std::asin(1.0f / a);
    return a * std::pow(2.0f, -10.0f * u) * std::sin((u - shift) * TWO_PI / period);
}

float Elastic(Ease ease, float t, const EaseParams& p) {
    // The decay factor is still 2^-10, about 0.001, at the far end, so both ends are returned
    // exactly.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    if (ease == Ease::OutElastic) return ElasticDecay(t, p.amplitude, p.period > 0 ? p.period : TweenSettings::ELASTIC_PERIOD) + 1.0f;
    if (ease == Ease::InElastic) return -ElasticDecay(1.0f - t, p.amplitude, p.period > 0 ? p.period : TweenSettings::ELASTIC_PERIOD);
    // In-out: each half is the in or out curve squeezed into half the time. The swing is measured on that
    // doubled time (2t - 1 below), so the period is used as it is: halving it as well would swing twice as
    // fast as the in and out curves.
    float period = p.period > 0 ? p.period : TweenSettings::ELASTIC_PERIOD_IN_OUT;
    if (t < 0.5f) return -0.5f * ElasticDecay(1.0f - 2.0f * t, p.amplitude, period);
    return 0.5f * ElasticDecay(2.0f * t - 1.0f, p.amplitude, period) + 1.0f;
}

float Back(Ease ease, float t, float s) {
    // The curve is negative while t is below s / (s + 1): with s = 1, t = 0.25 gives 0.0625 * -0.5
    // = -0.03125.
    if (ease == Ease::InBack) return t * t * ((s + 1.0f) * t - s);
    if (ease == Ease::OutBack) {
        float u = t - 1.0f;
        return u * u * ((s + 1.0f) * u + s) + 1.0f;
    }
    // Both halves must use the same s2 form to meet at 0.5: u = 1 gives 0.5 * 1, and u = -1 gives
    // 0.5 * (-1 + 2).
    float s2 = s * 1.525f;
    if (t < 0.5f) {
        float u = 2.0f * t;
        return 0.5f * u * u * ((s2 + 1.0f) * u - s2);
    }
    float u = 2.0f * t - 2.0f;
    return 0.5f * (u * u * ((s2 + 1.0f) * u + s2) + 2.0f);
}

// A triangle wave: `flashes` one-way passes, the first from 0 up to 1.
float Flash(float t, int flashes) {
    int n = flashes < 1 ? 1 : flashes;
    float u = t * static_cast<float>(n);
    int pass = static_cast<int>(std::floor(u));
    // At t = 1 the floor gives n, one pass too many. Holding the last pass makes f = 1, so 2
    // flashes end on 0 and 3 end on 1.
    if (pass >= n) pass = n - 1;
    float f = u - static_cast<float>(pass);
    return pass % 2 == 0 ? f : 1.0f - f;
}

struct NamedEase {
    std::string_view name;
    Ease ease;
};
// A curve without an entry here would be called "Linear" by Name and be unknown to Parse, so a new
// enumerator needs one.
constexpr NamedEase NAMES[] = {
    {"Linear", Ease::Linear},
    {"InSine", Ease::InSine}, {"OutSine", Ease::OutSine}, {"InOutSine", Ease::InOutSine},
    {"InQuad", Ease::InQuad}, {"OutQuad", Ease::OutQuad}, {"InOutQuad", Ease::InOutQuad},
    {"InCubic", Ease::InCubic}, {"OutCubic", Ease::OutCubic}, {"InOutCubic", Ease::InOutCubic},
    {"InQuart", Ease::InQuart}, {"OutQuart", Ease::OutQuart}, {"InOutQuart", Ease::InOutQuart},
    {"InQuint", Ease::InQuint}, {"OutQuint", Ease::OutQuint}, {"InOutQuint", Ease::InOutQuint},
    {"InExpo", Ease::InExpo}, {"OutExpo", Ease::OutExpo}, {"InOutExpo", Ease::InOutExpo},
    {"InCirc", Ease::InCirc}, {"OutCirc", Ease::OutCirc}, {"InOutCirc", Ease::InOutCirc},
    {"InElastic", Ease::InElastic}, {"OutElastic", Ease::OutElastic}, {"InOutElastic", Ease::InOutElastic},
    {"InBack", Ease::InBack}, {"OutBack", Ease::OutBack}, {"InOutBack", Ease::InOutBack},
    {"InBounce", Ease::InBounce}, {"OutBounce", Ease::OutBounce}, {"InOutBounce", Ease::InOutBounce},
    {"Flash", Ease::Flash},
};

std::string Folded(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    for (char c : name)
        if (std::isalnum(static_cast<unsigned char>(c))) out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    return out;
}

}  // namespace

float Easing::Evaluate(Ease ease, float t, const EaseParams& params) {
    // Outside [0, 1] the square roots of the Circ curves would get negative arguments.
    t = Mathf::Clamp01(t);
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0f - std::cos(t * HALF_PI);
        case Ease::OutSine: return std::sin(t * HALF_PI);
        case Ease::InOutSine: return 0.5f * (1.0f - std::cos(t * Mathf::PI));
        case Ease::InQuad: return InPower(t, 2);
        case Ease::OutQuad: return OutPower(t, 2);
        case Ease::InOutQuad: return InOutPower(t, 2);
        case Ease::InCubic: return InPower(t, 3);
        case Ease::OutCubic: return OutPower(t, 3);
        case Ease::InOutCubic: return InOutPower(t, 3);
        case Ease::InQuart: return InPower(t, 4);
        case Ease::OutQuart: return OutPower(t, 4);
        case Ease::InOutQuart: return InOutPower(t, 4);
        case Ease::InQuint: return InPower(t, 5);
        case Ease::OutQuint: return OutPower(t, 5);
        case Ease::InOutQuint: return InOutPower(t, 5);
        // 2^-10 is about 0.001, not 0, so the start is set by hand; OutExpo does the same at its
        // end.
        case Ease::InExpo: return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OutExpo: return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            if (t <= 0.0f || t >= 1.0f) return t;
            return t < 0.5f ? 0.5f * std::pow(2.0f, 20.0f * t - 10.0f) : 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);
        case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * t * t))
                            : 0.5f * (std::sqrt(1.0f - (2.0f * t - 2.0f) * (2.0f * t - 2.0f)) + 1.0f);
        case Ease::InElastic:
        case Ease::OutElastic:
        case Ease::InOutElastic: return Elastic(ease, t, params);
        case Ease::InBack:
        case Ease::OutBack:
        case Ease::InOutBack: return Back(ease, t, params.overshoot);
        case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return t < 0.5f ? 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t)) : 0.5f * (1.0f + OutBounce(2.0f * t - 1.0f));
        case Ease::Flash: return Flash(t, params.flashes);
    }
    // Reached only by a value outside the enum, which then behaves as Linear.
    return t;
}

std::string_view Easing::Name(Ease ease) {
    for (const auto& n : NAMES)
        if (n.ease == ease) return n.name;
    return "Linear";
}

bool Easing::Parse(std::string_view name, Ease& out) {
    // Table names are folded the same way below, so "in-out-sine" and "InOutSine" both compare as
    // "inoutsine".
    std::string wanted = Folded(name);
    for (const auto& n : NAMES)
        if (Folded(n.name) == wanted) {
            out = n.ease;
            return true;
        }
    return false;
}

}  // namespace engine

namespace engine::Easing {

namespace {

// What `work(ease, samples)` gave for these arguments: a pure function of them, so remembered in `known` for
// the whole process and never reset.
template <class Value, class Work>
Value Remembered(std::vector<std::tuple<Ease, int, Value>>& known, Ease ease, int samples, Work work) {
    for (const auto& [e, n, value] : known)
        if (e == ease && n == samples) return value;
    const Value value = work(ease, samples);
    known.emplace_back(ease, samples, value);
    return value;
}

}  // namespace

float SteepestSlope(Ease ease, int samples) {
    static std::vector<std::tuple<Ease, int, float>> known;
    return Remembered(known, ease, samples, [](Ease e, int n) {
        float steepest = 0.0f;
        float previous = Evaluate(e, 0.0f);
        for (int i = 1; i <= n; ++i) {
            const float value = Evaluate(e, static_cast<float>(i) / static_cast<float>(n));
            steepest = std::max(steepest, std::abs(value - previous) * static_cast<float>(n));
            previous = value;
        }
        return steepest;
    });
}

void SampledRange(Ease ease, int samples, float& least, float& most) {
    static std::vector<std::tuple<Ease, int, std::pair<float, float>>> known;
    std::tie(least, most) = Remembered(known, ease, samples, [](Ease e, int n) {
        float lo = Evaluate(e, 0.0f), hi = lo;
        for (int i = 1; i <= n; ++i) {
            const float value = Evaluate(e, static_cast<float>(i) / static_cast<float>(n));
            lo = std::min(lo, value);
            hi = std::max(hi, value);
        }
        return std::pair{lo, hi};
    });
}

float SteepestSlopeBound(Ease ease, int samples) {
    // A sample's step is never steeper than the curve's derivative somewhere in it, but the eased values are
    // rounded to floats and the points i / samples are not exactly evenly spaced: a few parts in a thousand of
    // the slope, and a few rounding steps of 1.0 times samples, cover both with room to spare.
    float derivative = 0.0f;
    switch (ease) {
        case Ease::Linear: derivative = 1.0f; break;
        case Ease::InSine:
        case Ease::OutSine:
        case Ease::InOutSine: derivative = HALF_PI; break;
        case Ease::InQuad:
        case Ease::OutQuad:
        case Ease::InOutQuad: derivative = 2.0f; break;
        case Ease::InCubic:
        case Ease::OutCubic:
        case Ease::InOutCubic: derivative = 3.0f; break;
        case Ease::InQuart:
        case Ease::OutQuart:
        case Ease::InOutQuart: derivative = 4.0f; break;
        case Ease::InQuint:
        case Ease::OutQuint:
        case Ease::InOutQuint: derivative = 5.0f; break;
        // In and out: steepest at the far end, overshoot + 3; in-out: the overshoot there is 1.525 times larger.
        case Ease::InBack:
        case Ease::OutBack: derivative = TweenSettings::BACK_OVERSHOOT + 3.0f; break;
        case Ease::InOutBack: derivative = TweenSettings::BACK_OVERSHOOT * 1.525f + 3.0f; break;
        // Parabolas 7.5625 (t - c)^2, the first steepest where it meets the second, at t = 1 / 2.75.
        case Ease::InBounce:
        case Ease::OutBounce:
        case Ease::InOutBounce: derivative = 2.0f * 7.5625f / 2.75f; break;
        default: return std::numeric_limits<float>::infinity();
    }
    return derivative * 1.01f + 1e-5f * static_cast<float>(samples < 1 ? 1 : samples);
}

}  // namespace engine::Easing
