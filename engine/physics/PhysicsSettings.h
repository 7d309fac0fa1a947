#pragma once

#include <cstddef>

#include "engine/core/Math.h"

namespace engine {

/// Tunables of the physics layer. World lengths are units: 100 design pixels = 1 unit (the camera shows
/// 9.6 units above and below its centre). The fixed step itself is `Time::FixedDeltaTime()` (1/60 s).
namespace PhysicsSettings {

/// Gravity of a new world, units/s². `PhysicsWorld::SetGravity` changes it per scene.
inline constexpr Vector2 DefaultGravity{0.0f, -9.81f};

/// At most this many fixed steps run in one frame; scaled time beyond them is dropped, so a long frame
/// (a debugger stop, a slow machine) does not snowball into ever longer frames.
inline constexpr int MaxStepsPerFrame = 8;
/// A collider whose bounds cover more cells of the trigger search's grid than this is paired with every
/// other collider instead of being entered in the grid.
inline constexpr int MaxBroadphaseCells = 64;
/// Up to this many colliders taking part, the trigger search pairs every one with every other.
inline constexpr size_t BroadphaseBruteForceUpTo = 48;

/// Box2D solver iterations per step (only solid colliders need them).
inline constexpr int VelocityIterations = 8;
inline constexpr int PositionIterations = 3;

/// Mass of a new Rigidbody2D, kg.
inline constexpr float DefaultMass = 1.0f;
/// Linear and angular drag of a new Rigidbody2D, 1/s (velocity shrinks by 1 / (1 + drag × step) each step).
inline constexpr float DefaultDrag = 0.0f;
inline constexpr float DefaultAngularDrag = 0.05f;
/// A dynamic body without solid colliders turns like a disc of this radius, units (its rotational inertia
/// is mass × radius² / 2).
inline constexpr float DefaultInertiaRadius = 0.5f;

/// Trigger shapes closer than this count as touching, units (0.125 design pixels).
inline constexpr float ContactTolerance = 0.00125f;

/// A kinematic body or body-less collider that moves further than this in one step, or turns further than
/// `MaxSweepRotation`, was placed rather than moved: it is not swept along its path (units, degrees).
inline constexpr float MaxSweepTranslation = 2.0f;
inline constexpr float MaxSweepRotation = 90.0f;

/// Iterations of the swept contact search for one pair of shapes in one step. A pair that is still
/// creeping along at the limit is within about a design pixel of touching and is reported as touching.
inline constexpr int MaxSweepIterations = 128;

}  // namespace PhysicsSettings

}  // namespace engine
