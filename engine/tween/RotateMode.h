#pragma once

namespace engine {

/// How a rotation tween gets to its angles.
enum class RotateMode {
    /// To the end rotation the shortest way, never turning more than half a turn.
    Shortest,
    /// The Euler angles are interpolated as given, so 0 → 720 turns twice and 350 → 10 turns back 340 degrees.
    Absolute,
    /// The angles are added to the rotation the target has when the tween starts, about its own axes.
    AddLocal,
};

}  // namespace engine
