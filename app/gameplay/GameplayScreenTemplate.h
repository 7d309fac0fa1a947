#pragma once

#include <memory>

#include "engine/core/Prefab.h"

namespace TarvelFramework {
struct FaceUIDescriptor;
}

namespace app {

/// Five face pictures from the empty to the full progress, drawn as shaded circles that warm up and
/// brighten as the level fills.
std::shared_ptr<const TarvelFramework::FaceUIDescriptor> DefaultFaceDescriptor();

/// The playing screen (GameplayScreen, marker "GAMEPLAY_SCREEN"), from the back to the front:
/// - "ThrowArea": the throw control over the whole play area (pressed, it throws);
/// - "Face": the face's picture, progress bar and wave counter (FaceView), kept over the world face, and
///   the face's collider where the picture is drawn (used while the screen shows); it hands itself to the
///   gameplay controller's face when the screen is first enabled;
/// - the heads-up display: score and best score (ScoreUI, key "SCORE"), lives (LifeUI with the "Alert"
///   animator), the settings button, the wave and combo announcements (WaveFeedbackComponent and
///   CongratulationsUI with their "Show" animators);
/// - the bomb and slow-down buttons (PowerUpController and PowerUpUI) with their count and ad badges, the
///   ad check of their popups' placements and a reward burst;
/// - the power-up overlay (PowerupEffectController) and the damage flash ("DamageActive"), which never
///   take the pointer.
/// `faces` must hold at least one picture.
engine::Prefab GameplayScreenTemplate(std::shared_ptr<const TarvelFramework::FaceUIDescriptor> faces = DefaultFaceDescriptor());

}  // namespace app
