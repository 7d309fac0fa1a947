#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class KeyCode : uint8_t { Space, Escape, Return, Backspace, Left, Right, Up, Down, Tab, F1, F2, Count };

enum class PointerPhase : uint8_t { Down, Up, Move };

/// One pointer (mouse button or finger) event, in design space: 1080 × 1920, origin at the bottom-left, y up.
struct PointerEvent {
    PointerPhase phase;
    Vector2 position;
    int pointerId = 0;
};

/// Input of the current frame (a documented single instance). The window pump, the autoplay player and tests
/// queue events; `BeginFrame` (frame step 1) makes the queued ones this frame's.
class Input {
public:
    /// The key went down in this frame.
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    /// The key is held.
    static bool GetKey(KeyCode key);
    /// Pointer events of this frame, in the order they happened.
    static const std::vector<PointerEvent>& PointerEvents() { return s_Current; }
    /// A pointer went down in this frame.
    static bool PointerDownThisFrame();
    static bool PointerHeld() { return s_PointerHeld; }
    /// Last known pointer position in design space.
    static Vector2 PointerPosition() { return s_PointerPosition; }
    /// Mouse-wheel movement of this frame, in wheel notches (x right, y away from the user = up).
    static Vector2 ScrollDelta() { return s_ScrollDelta; }

    static void QueueKeyDown(KeyCode key);
    static void QueueKeyUp(KeyCode key);
    static void QueuePointer(PointerPhase phase, Vector2 designPosition, int pointerId = 0);
    /// A press and release at one place, delivered over two frames (down now, up on the next frame).
    static void QueueTap(Vector2 designPosition);
    static void QueueScroll(Vector2 notches);

    static void BeginFrame();
    static void Reset();

private:
    static constexpr int kKeys = static_cast<int>(KeyCode::Count);
    static bool s_Down[kKeys], s_Up[kKeys], s_Held[kKeys];
    static std::vector<KeyCode> s_QueuedDown, s_QueuedUp;
    static std::vector<PointerEvent> s_Queued, s_Current, s_NextFrame;
    static bool s_PointerHeld;
    static Vector2 s_PointerPosition;
    static Vector2 s_QueuedScroll, s_ScrollDelta;
};

}  // namespace engine
