#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/core/Math.h"
#include "framework/automation/IShownPopup.h"
#include "framework/ui/PopupInfo.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace TarvelFramework {

class PopupManager;

/// Base of every popup window. The component sits on the window's root object, which covers the whole
/// screen and takes the pointer (so nothing under a visible window can be pressed); the frame below it is
/// m_Window. Showing activates the root object, hiding deactivates it.
class BasePopup : public engine::Component, public TestAutomatization::IShownPopup {
public:
    /// The entrance: the frame starts this far below its place and fully transparent, and comes up over
    /// ENTRANCE_SECONDS (real seconds, so it plays while an ad holds game time).
    static constexpr float ENTRANCE_OFFSET_Y = -300.0f;  // design pixels
    static constexpr float ENTRANCE_SECONDS = 0.3f;
    static constexpr const char* SHOW_SOUND = "UI_Transition_Short_01";

    // Authored.
    /// Canvas group of the window frame.
    engine::Ref<engine::CanvasGroup> m_Window;
    /// Body and title labels.
    engine::Ref<engine::Text> m_Text;
    engine::Ref<engine::Text> m_Title;
    /// The frame's rectangle, looked up from m_Window when the window is created.
    engine::Ref<engine::RectTransform> m_RectTransform;

    /// Finds m_RectTransform.
    void Awake() override;
    /// Plays the entrance.
    void OnEnable() override;
    /// The window's object is active in the scene.
    virtual bool IsPopupVisible() const;
    /// Fills the window from `info` and shows it; returns the window.
    virtual BasePopup* ShowPopup(std::shared_ptr<PopupInfo> info);
    /// Hides the window and gives game time back (time scale 1) unless an ad is showing.
    virtual void HidePopup();
    /// The back key while this is the newest visible window: a plain hide, which answers nothing. Kinds
    /// with a cancel answer cancel instead; the consent request ignores it.
    virtual void OnBack();

    /// The record shown last (any kind); empty before the first show.
    const std::shared_ptr<PopupInfo>& ShownInfo() const { return m_ShownInfo; }
    /// Its identifier; empty before the first show.
    std::string ShownPopupID() const override { return m_ShownInfo ? m_ShownInfo->id : std::string(); }
    /// Grows with every show of any window of the same manager: the larger one was shown later.
    std::uint64_t ShowSerial() const { return m_ShowSerial; }

    /// The translation of `term` with every backslash-n turned into a line break; empty for no term.
    static std::string Translate(const std::string& term);
    /// Whether an ad is showing now (the game manager's ads manager says so).
    static bool AdInFlight();

    /// The parts every framework window template starts from: a root that covers the screen (its own canvas,
    /// a dimmed blocker that takes the pointer, a screen marker "POPUP:<id>", built inactive so nothing runs before the first show) and a
    /// centred frame with a title and a body label.
    struct WindowParts {
        engine::GameObject* root = nullptr;
        engine::GameObject* frame = nullptr;
        engine::Text* title = nullptr;
        engine::Text* body = nullptr;
    };
    /// `frameSize` in design pixels. Put the window component on `root` and call Wire, then deactivate
    /// the root as the last step of the builder.
    static WindowParts BuildWindow(engine::Scene& scene, const std::string& name, engine::Vector2 frameSize);
    /// Sets m_Window, m_Title, m_Text from the parts.
    void Wire(const WindowParts& parts);

protected:
    friend class PopupManager;

    /// The common show: title, body, activation, layout, sound.
    void ShowWindow(const PopupInfo& info);
    /// Activates the window in front of every other window (and reports a refill to the screen marker
    /// when it was already showing).
    void Activate();
    /// The common hide (without any kind's bookkeeping).
    void HideWindow();

    std::shared_ptr<PopupInfo> m_ShownInfo;
    std::uint64_t m_ShowSerial = 0;
    /// The manager that made this window; empty for a window used on its own.
    engine::Ref<PopupManager> m_Manager;
};

}  // namespace TarvelFramework
