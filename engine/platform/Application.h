#pragma once

#include <string>
#include <vector>

namespace engine {

class Scene;

/// Application-level state and events (a documented single instance): focus, pause (minimise), quit.
/// The window pump and tests queue events; the scene delivers them in frame step 1 as
/// OnApplicationFocus / OnApplicationPause, and a quit request ends the loop.
class Application {
public:
    enum class EventKind { Focus, Pause };
    struct Event {
        EventKind kind;
        bool value;
    };

    static void QueueFocus(bool focused) { s_Events.push_back({EventKind::Focus, focused}); }
    static void QueuePause(bool paused) { s_Events.push_back({EventKind::Pause, paused}); }
    /// Focus or pause events wait for the next frame.
    static bool HasQueuedEvents() { return !s_Events.empty(); }
    /// Sends the program's own focus or pause event to `scene` now (not waiting for frame step 1), and keeps
    /// isFocused / isPaused in step: how a headless run ends as a closed window does (focus lost, then
    /// `scene.SendApplicationQuit()`). Events already queued are delivered first, in their order.
    static void SendFocus(Scene& scene, bool focused);
    static void SendPause(Scene& scene, bool paused);
    /// Asks the loop to end after this frame (the window's close button, or the game's own quit).
    static void Quit() { s_QuitRequested = true; }
    static bool QuitRequested() { return s_QuitRequested; }
    static bool isFocused() { return s_Focused; }
    static bool isPaused() { return s_Paused; }
    /// The application identifier (used by store links and notification channels).
    static const std::string& identifier();
    static bool isHeadless() { return s_Headless; }
    static void SetHeadless(bool v) { s_Headless = v; }

    /// Moves queued events out (the platform's scene system delivers them) and tracks focus/pause state.
    static void TakeEvents(std::vector<Event>& out);
    static void Reset();

private:
    static std::vector<Event> s_Events;
    static bool s_QuitRequested, s_Focused, s_Paused, s_Headless;
};

}  // namespace engine
