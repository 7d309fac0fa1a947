#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace TarvelFramework::TestAutomatization {

/// The screen marker: a scene object "AirTest", kept across scene loads, whose one child is always named
/// "screen:" followed by what is in front ("screen:HOME_SCREEN", "screen:POPUP:LEAVE_GAME"). An outside
/// UI-automation tool reads that name; nothing in the game does.
///
/// What is in front is worked out from layers rather than from one remembered name, so the marker never
/// names something that is gone: the screens that are showing (the newest one counts), the windows that
/// are showing over them (the newest one counts, and it wins over any screen), and the application being
/// away ("screen:EXTERNAL_SCREEN", over everything). Each screen or window is one entry, keyed by the
/// component that reported it; reporting the same one twice, or pausing twice, changes nothing.
class AirtestData {
public:
    /// What the marker reads before anything is shown.
    static constexpr const char* NONE = "none";
    static constexpr const char* PREFIX = "screen:";

    /// The single instance, created on first use in the current scene. When the scene that held the marker
    /// object is gone, the object is made again (in the current scene) and the layers start empty.
    static AirtestData& Instance();
    /// The instance when it exists and its marker object is still there; nullptr otherwise. Creates
    /// nothing (for hooks that run while a scene is torn down).
    static AirtestData* Find();
    /// The marker's name in `scene` as a tool would read it (the first child of the root object "AirTest"),
    /// or "screen:none" when there is no marker object. Creates nothing.
    static std::string ReadMarker(const engine::Scene& scene);
    /// Drops the single instance (part of the process reset); the next Instance() makes a new marker.
    static void Reset() { m_Airtest.reset(); }

    /// The marker object and its child; empty once their scene is gone.
    engine::Ref<engine::GameObject> m_Container;
    engine::Ref<engine::GameObject> m_CurrentScreen;

    /// A screen of `owner` is showing with identifier `screenName` (it becomes the newest screen).
    void ShowScreen(engine::Component& owner, const std::string& screenName);
    /// A window of `owner` is showing over the screens.
    void ShowPopup(engine::Component& owner, const std::string& popupName);
    /// The screen or window of `owner` is gone; the marker falls back to what is under it.
    void Hide(const engine::Component& owner);
    /// The application went away (true) or came back (false).
    void SetExternal(bool away);

    /// A screen not tied to any component is in front (a tool-driven override); it stays the newest
    /// screen until another screen shows or ResetCurrentScreen.
    void SetCurrentScreen(const std::string& screenName);
    /// Drops that override and renames the marker from the layers.
    void ResetCurrentScreen();

    /// The name the marker has now ("screen:none" before anything is shown).
    std::string CurrentName() const;

private:
    struct Entry {
        engine::Ref<engine::Component> owner;
        std::string name;
    };
    void EnsureObject();
    void Apply();
    static void Remove(std::vector<Entry>& list, const engine::Component& owner);

    std::vector<Entry> m_Screens;  // oldest first
    std::vector<Entry> m_Popups;   // oldest first
    std::string m_Override;        // SetCurrentScreen's name; empty when none
    bool m_External = false;

    static std::unique_ptr<AirtestData> m_Airtest;
};

}  // namespace TarvelFramework::TestAutomatization
