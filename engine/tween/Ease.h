#pragma once

#include <string_view>

#include "engine/tween/TweenSettings.h"

namespace engine {

/// Easing curves: how a tween's progress (0 at its start, 1 at its end) follows its time.
/// In curves start slowly, out curves end slowly, in-out curves do both. Flash jumps back and forth between
/// the ends a number of times (see `EaseParams::flashes`).
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
    Flash,
};

/// The curve a tween gets when none is set. Sequences run their own timeline linearly instead.
inline constexpr Ease DEFAULT_EASE = Ease::OutQuad;

/// Shape parameters of the curves that have any; the defaults come from TweenSettings.
struct EaseParams {
    /// Back curves: how far past the ends they swing.
    float overshoot = TweenSettings::BACK_OVERSHOOT;
    /// Elastic curves: peak height as a multiple of the distance (at least 1).
    float amplitude = TweenSettings::ELASTIC_AMPLITUDE;
    /// Elastic curves: length of one swing as a fraction of the tween; 0 takes the curve's own default.
    float period = 0.0f;
    /// Flash: one-way passes between the ends; odd counts end on the end value, even ones on the start.
    int flashes = TweenSettings::FLASH_COUNT;
};

namespace Easing {

/// Eased progress for progress `t` in [0, 1] (values outside are clamped). A pure function: the result
/// depends on nothing but its arguments. Back and elastic curves leave [0, 1] in between.
float Evaluate(Ease ease, float t, const EaseParams& params = {});

/// The steepest change of the curve (default parameters) between two neighbouring points of `samples` equal
/// steps over [0, 1], times `samples`: its greatest speed, measured that finely. Worked out once per curve and
/// sample count, then remembered (content checks ask it of every authored turn).
float SteepestSlope(Ease ease, int samples);

/// The least and the greatest of Evaluate(ease, i / samples) for i = 0 to `samples` (default parameters).
/// Worked out once per curve and sample count, then remembered.
void SampledRange(Ease ease, int samples, float& least, float& most);

/// At least `SteepestSlope(ease, samples)`, without sampling: the curve's greatest derivative (default
/// parameters) with room for the rounding of the samples. Infinity for the curves it is not worked out for
/// (expo curves jump at their ends, circ curves turn vertical, elastic and flash). For deciding cheaply that a
/// curve stays under a speed; the exact figure is SteepestSlope's.
float SteepestSlopeBound(Ease ease, int samples);

/// The name used in content files and logs, e.g. "InOutSine".
std::string_view Name(Ease ease);

/// Reads a curve name as content writes it: "InOutSine", "inOutSine", "in-out-sine" and "in_out_sine" all
/// name the same curve (letters are compared without case, '-', '_' and spaces are ignored).
/// Returns false and leaves `out` alone when the name is unknown.
bool Parse(std::string_view name, Ease& out);

}  // namespace Easing

}  // namespace engine
