#pragma once

#include <memory>
#include <vector>

#include "engine/core/Prefab.h"
#include "game/play/PowerUpTable.h"

namespace TarvelFramework {
struct FaceUIDescriptor;
}

namespace app {

/// Five face pictures from the empty to the full progress, drawn as shaded circles that warm up and
/// brighten as the level fills, each with its expression (worried, unsure, calm, smiling, delighted), and
/// the hurt expression of a lost life.
std::shared_ptr<const TarvelFramework::FaceUIDescriptor> DefaultFaceDescriptor();

/// The playing screen (GameplayScreen, marker "GAMEPLAY_SCREEN"), from the back to the front:
/// - "ThrowArea": the throw control over the whole play area (pressed, it throws);
/// - "Face": the face's picture and expression (FaceView), kept over the world face and as large, and
///   the face's collider where the picture is drawn (used while the screen shows); the wiring attaches it
///   to the gameplay's face;
/// - the heads-up display in the band above the ring: score and best score (ScoreUI, key "SCORE"), lives
///   (LifeUI with the "Alert" animator), the settings button, the level's progress bar with the wave
///   counter ("LevelProgress"), the level and wave announcements (WaveFeedbackComponent); below the ring
///   the hit congratulations (CongratulationsUI, both with their "Show" animators) and the combo label
///   (COMBO_LABEL_NAME, for the score controller) and the place the points of a hit float from
///   (BONUS_POINTS_NAME);
/// - a button for each power-up of `kinds` (PowerUpController and PowerUpUI) with its count and ad badges,
///   the ad check of its offer's placement and a reward burst, where its row puts it;
/// - the power-up overlay (PowerupEffectController) and the damage flash ("DamageActive"), which never
///   take the pointer.
/// `faces` must hold at least one picture.
/// The name of the screen's combo label (a direct child of the screen's root).
inline constexpr const char* COMBO_LABEL_NAME = "Combo";
/// The name of the place (a direct child of the screen's root) the points of a hit float up from: the
/// score controller's place.
inline constexpr const char* BONUS_POINTS_NAME = "BonusPoints";

/// The screen is not wired to a gameplay: WiredGameplayScreen (GameplayWiring.h) is, for play.
engine::Prefab GameplayScreenTemplate(std::shared_ptr<const TarvelFramework::FaceUIDescriptor> faces = DefaultFaceDescriptor(),
                                      std::vector<const PowerUpKind*> kinds = PowerUpTable());

}  // namespace app
