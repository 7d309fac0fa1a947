#pragma once

#include <memory>
#include <vector>

#include "app/gameplay/GameplayScreenTemplate.h"
#include "engine/core/Prefab.h"
#include "game/play/PowerUpTable.h"

namespace TarvelFramework {
class GameplayScreen;
}

namespace app {

struct GameplayArena;

/// The one place where the gameplay's parts get their references and its views their subscriptions. The
/// gameplay (game/play) raises events and looks nothing up; every effect (game/view) listens. Listeners of
/// one event run in the order they are subscribed here: the sounds first, then the bursts, the score's
/// view, the screen.
///
/// A new view subscribes in WireArena (it lives with the arena) or WireScreen (it lives on the playing
/// screen); a new part of the gameplay is handed the gameplay (IGameplay) in WireArena.

/// Hands the arena's parts their gameplay (the launcher, the orbit; the controller hands it to every ring
/// and the launcher to every bubble), gives the controller the power-ups of the table, its score and its
/// question whether the gameplay is in front, and subscribes the arena's views: the sounds, the bursts of lost bubbles, the world face's
/// picture, the camera's shake.
void WireArena(GameplayArena& arena);

/// Wires a playing screen to `arena`: each of the screen's power-up buttons (in `kinds` order, as the
/// screen was built) becomes the gameplay's power-up of its kind, with its click sound; the screen's score
/// controller (if any) becomes the gameplay's and its view shows it; the screen, its wave announcements,
/// its throw control and its face listen to the gameplay.
void WireScreen(TarvelFramework::GameplayScreen& screen, const GameplayArena& arena,
                const std::vector<const PowerUpKind*>& kinds = PowerUpTable());

/// The playing screen with a button for each of `kinds`, wired to `arena` when it is made (WireScreen).
/// `kinds` must outlive every copy.
engine::Prefab WiredGameplayScreen(const GameplayArena& arena, std::vector<const PowerUpKind*> kinds = PowerUpTable(),
                                   std::shared_ptr<const TarvelFramework::FaceUIDescriptor> faces = DefaultFaceDescriptor());

}  // namespace app
