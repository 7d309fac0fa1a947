#pragma once

#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "framework/tween/TweenClip.h"
#include "game/view/BackgroundController.h"
#include "game/view/FXController.h"

#include <memory>
#include <vector>

class ScoreFeedback;

/// The gameplay's effect templates: the particle bursts the effects controller pools, the floating
/// bonus-points text and the background schemes. Built in code, so the game needs no asset files.
namespace app::gameplay {

/// Sorting layers of the world pass, back to front, for what these templates draw.
inline constexpr int kBackgroundLayer = -100;
inline constexpr int kEffectsLayer = 20;
inline constexpr int kBonusTextLayer = 30;

/// A lost bubble's burst: one shot of round droplets flying out and fading, tinted by the effects
/// controller. Does not play on awake.
engine::Prefab BurstEffectTemplate();
/// The bomb's burst: more, larger and faster droplets with a ring of sparks.
engine::Prefab BombBurstEffectTemplate();
/// The floating bonus-points text: a world label with a FloatingText that rises, fades and removes the copy
/// after four game seconds; awards that come together stack. Sized for the copy's local scale of 0.2
/// (about 0.7 world units tall then).
engine::Prefab BonusTextTemplate();

/// The effects controller's list: BallHit pooled four times, BombHit twice.
std::vector<FXController::FX> DefaultEffects();
/// An "FXController" object with the default effects (its pools are built on its first frame).
engine::Prefab FXControllerTemplate();

/// The combo label's bounce: from 1.6 times its size back to 1 with an overshoot, 0.3 s.
std::vector<std::shared_ptr<const Corlen::Tween::TransformTweenClip>> ComboScaleClips();
/// The combo label's shake: 0.35 s, 14 moves of up to 12 design pixels, fading.
std::shared_ptr<const Corlen::Tween::TransformTweenClip> ComboShakeClip();
/// Gives the score's view the bonus-points template and the combo clips above.
void ConfigureScoreFeedback(ScoreFeedback& feedback);

/// The background schemes, each a top and a bottom colour with its centre.
std::vector<BackgroundController::ColorGradient> DefaultBackgroundSchemes();
/// The background: a 1 × 1 quad behind everything with a BackgroundController holding the default schemes.
/// Call OnValidate on its controller once the camera is in place.
engine::Prefab BackgroundTemplate();

}  // namespace app::gameplay
