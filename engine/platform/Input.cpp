/*
 * Buffers key, pointer and scroll input between frames. The Queue methods only append to pending
 * lists; BeginFrame turns these into the state that the getters read, so answers stay the same
 * within a frame. Down and up flags last one frame, while the held flags carry over until a
 * release arrives.
 */
#include "engine/platform/Input.h"

#include "engine/platform/PlatformEvents.h"

#include <algorithm>

namespace engine {

bool Input::s_Down[Input::kKeys] = {};
bool Input::s_Up[Input::kKeys] = {};
bool Input::s_Held[Input::kKeys] = {};
std::vector<KeyCode> Input::s_QueuedDown, Input::s_QueuedUp;
std::vector<PointerEvent> Input::s_Queued, Input::s_Current, Input::s_NextFrame;
bool Input::s_PointerHeld = false;
Vector2 Input::s_PointerPosition{};
Vector2 Input::s_QueuedScroll{};
Vector2 Input::s_ScrollDelta{};

// The key indexes the array directly, so it must be a real key and not KeyCode::Count.
bool Input::GetKeyDown(KeyCode key) { return s_Down[static_cast<int>(key)]; }
bool Input::GetKeyUp(KeyCode key) { return s_Up[static_cast<int>(key)]; }
bool Input::GetKey(KeyCode key) { return s_Held[static_cast<int>(key)]; }

bool Input::PointerDownThisFrame() {
    return std::any_of(s_Current.begin(), s_Current.end(), [](const PointerEvent& e) { return e.phase == PointerPhase::Down; });
}

void Input::QueueKeyDown(KeyCode key) { s_QueuedDown.push_back(key); }
void Input::QueueKeyUp(KeyCode key) { s_QueuedUp.push_back(key); }

void Input::QueuePointer(PointerPhase phase, Vector2 designPosition, int pointerId) {
    s_Queued.push_back({phase, designPosition, pointerId});
}

void Input::QueueTap(Vector2 designPosition) {
    s_Queued.push_back({PointerPhase::Down, designPosition, 0});
    // Parked in a separate list so that press and release fall in different frames: after
    // BeginFrame number one the pointer is held, after number two it is released.
    s_NextFrame.push_back({PointerPhase::Up, designPosition, 0});
}

void Input::QueueScroll(Vector2 notches) { s_QueuedScroll += notches; }

namespace {
// Using the input links in the platform's delivery of it into the frame.
[[maybe_unused]] const bool s_PlatformInstalled = PlatformEvents::Install();
}  // namespace

void Input::BeginFrame() {
    // Notches queued since the last frame were summed, so two scrolls of 1 give a delta of 2 here,
    // and a frame without scrolling gives zero.
    s_ScrollDelta = s_QueuedScroll;
    s_QueuedScroll = {};
    std::fill(std::begin(s_Down), std::end(s_Down), false);
    std::fill(std::begin(s_Up), std::end(s_Up), false);
    for (KeyCode k : s_QueuedDown) {
        s_Down[static_cast<int>(k)] = true;
        s_Held[static_cast<int>(k)] = true;
    }
    // Releases are applied after presses: a key queued both ways in one frame reports down and up,
    // and ends not held.
    for (KeyCode k : s_QueuedUp) {
        s_Up[static_cast<int>(k)] = true;
        s_Held[static_cast<int>(k)] = false;
    }
    s_QueuedDown.clear();
    s_QueuedUp.clear();
    s_Current.swap(s_Queued);
    // The swap above left last frame's events in this list. Without the clear, the next swap would
    // move them into s_NextFrame and they would be delivered again later.
    s_Queued.clear();
    // Releases of taps queued last frame come in now.
    s_Queued.swap(s_NextFrame);
    // Replayed in order, so the last event decides the position. A press and release in the same
    // frame leave the pointer not held, though PointerDownThisFrame still sees the press.
    for (const auto& e : s_Current) {
        s_PointerPosition = e.position;
        if (e.phase == PointerPhase::Down) s_PointerHeld = true;
        if (e.phase == PointerPhase::Up) s_PointerHeld = false;
    }
}

void Input::Reset() {
    std::fill(std::begin(s_Down), std::end(s_Down), false);
    std::fill(std::begin(s_Up), std::end(s_Up), false);
    std::fill(std::begin(s_Held), std::end(s_Held), false);
    s_QueuedDown.clear();
    s_QueuedUp.clear();
    s_Queued.clear();
    s_Current.clear();
    // Drops the pending release of a tap too, so it cannot turn up after the reset without its
    // press.
    s_NextFrame.clear();
    s_PointerHeld = false;
    s_PointerPosition = {};
    s_QueuedScroll = {};
    s_ScrollDelta = {};
}

}  // namespace engine
