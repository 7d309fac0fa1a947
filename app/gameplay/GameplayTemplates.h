#pragma once

#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"

namespace engine {
class Scene;
class Transform;
}  // namespace engine
namespace TarvelFramework {
class Pool;
}
class GameContent;
struct SlotInfo;
class GameplayController;
class ProjectileLauncher;
class FaceController;
class OrbitalController;
class ScoreController;
class FXController;
class GameplaySound;
class CameraShake;

namespace app {

/// The gameplay's object templates, drawn with procedural shapes, and the arena they play in.
///
/// Layout (world units, y up): the face sits at the arena's centre with the ring around it and the orbit
/// outside the ring; the launcher stands straight below, so every thrown bubble flies up through the orbit
/// into the bottom of the ring, and one that finds a gap (a broken piece) reaches the face's collider.
/// The gaps between pieces are narrower than a bubble, so a bubble always touches a piece or the face.
struct GameplayLayout {
    /// Radius of the face's collider and picture.
    static constexpr float FaceRadius = 1.0f;
    static constexpr float OrbitRadius = 2.3f;
    /// The launch position, below the face.
    static constexpr float LauncherDrop = 5.5f;
    /// Radius of a bubble in the world at its loaded scale.
    static constexpr float BubbleRadius = 0.225f;
    /// Uniform scales of waiting and loaded bubbles.
    static constexpr float QueueScale = 0.22f;
    static constexpr float LoadedScale = 0.3f;
    /// Throw force (one fixed step on a body of mass 1): 20 units per second.
    static constexpr float ThrowForce = 1200.0f;
    static constexpr int QueuePositions = 4;
    static constexpr int FragmentsPerPiece = 3;
};

/// How the camera frames the arena in the portrait design area (world units, the face at y = 1.5, the
/// launcher 5.5 below it): the orbit with its spikes spans about 80 % of the width; the band above it holds
/// the score, the lives and the wave progress, the band below the launcher row with its queue and the two
/// power-up buttons. Rendering only: physics, the layout above and the flight of a throw are the same at
/// any zoom.
struct GameplayFraming {
    /// Half the view height (1920 design pixels are 11.2 units: about 171 design pixels per unit).
    static constexpr float CameraSize = 5.6f;
    /// Design pixels above the bottom edge of the launcher row (the bomb button's height places the
    /// launcher when a level loads).
    static constexpr float LauncherRowHeight = 230.0f;
    /// Height of the camera's centre: the one that shows the launcher's own height in the launcher row, so
    /// the launcher stays where the arena puts it.
    static constexpr float CameraHeight =
        1.5f - GameplayLayout::LauncherDrop + CameraSize - LauncherRowHeight * (2.0f * CameraSize / 1920.0f);
};

/// The ring: a "Ring" root with its ShieldController, a turning "Root" holding eight pieces in slot order
/// (slot 1 at the top, then clockwise), each with its two neighbours, its fragments, its icon and its
/// contact shape, and a "HitPoint" at the bottom of the ring where bubbles arrive. The pieces' looks come
/// from `slotInfo`, which must outlive every copy.
engine::Prefab RingTemplate(const SlotInfo& slotInfo);
/// The bubble: a Projectile with a look per kind (a bomb's fuse ring, a rainbow's halo), a trail and a
/// circle contact shape.
engine::Prefab BubbleTemplate();
/// An orbiting spike (tag "Obstacle") and a collectable rainbow (tag "Rainbow").
engine::Prefab SpikeTemplate();
engine::Prefab RainbowTemplate();

/// What `BuildArena` made.
struct GameplayArena {
    engine::Ref<GameplayController> controller;
    engine::Ref<ProjectileLauncher> launcher;
    engine::Ref<TarvelFramework::Pool> pool;
    engine::Ref<FaceController> face;
    engine::Ref<OrbitalController> orbit;
    engine::Ref<ScoreController> score;
    engine::Ref<FXController> fx;
    /// The gameplay's sounds.
    engine::Ref<GameplaySound> sound;
    /// The camera's shake and the vibration of a lost life (the camera is the controller's m_Camera).
    engine::Ref<CameraShake> shake;
};

/// Builds the gameplay into `scene` around `center` (the face's world position): the controller, the face
/// with its collider (untagged) and its world picture, the launcher with its queue positions and bubble
/// pool, the orbit, the score controller, the sounds and the effects, all wired (WireArena). Call it inside the scene's creation pass (the pool fills
/// itself when it wakes). `content` must outlive the scene.
GameplayArena BuildArena(engine::Scene& scene, const GameContent& content, engine::Vector3 center = {0, 1.5f, 0});

}  // namespace app
