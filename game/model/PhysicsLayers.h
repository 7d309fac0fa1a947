#pragma once

#include <cstdint>

/// The gameplay's collider layers (a collider's category bits) and what each layer meets (its mask bits).
/// Two colliders meet only when each one's layer is in the other's mask.
/// - Play: the ring's pieces, the face, the spikes and rainbows (the engine's default layer, meeting all).
/// - Bubbles: thrown bubbles meet everything but fragments and other bubbles, so a bubble that crosses only
///   the debris of a broken piece flies on to whatever lies behind it, and two bubbles in flight never count
///   each other as the face.
/// - Fragments: the flying debris of a broken piece meets only other debris, never a bubble or the ring.
struct PhysicsLayers {
    static constexpr uint16_t Play = 0x0001;
    static constexpr uint16_t Bubbles = 0x0002;
    static constexpr uint16_t Fragments = 0x0004;
    static constexpr uint16_t All = 0xFFFF;

    static constexpr uint16_t PlayMask = All;
    static constexpr uint16_t BubblesMask = All & static_cast<uint16_t>(~(Fragments | Bubbles));
    static constexpr uint16_t FragmentsMask = Fragments;
};
