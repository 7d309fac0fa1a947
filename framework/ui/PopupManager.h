#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/ui/BasePopup.h"
#include "framework/ui/PopupInfo.h"
#include "framework/ui/PopupManagerDescriptor.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace TarvelFramework {

class PopupsConfig;

/// Shows popups by identifier. Records come from PopupsConfig components (the first one registered for
/// an identifier wins); each record class is shown by one window of its kind's window class (PopupKinds),
/// copied from the descriptor's template on first use and then only shown and hidden.
///
/// Windows are modal: each is a canvas of its own above every screen (SORTING_ORDER and up, the newest on
/// top), and its root covers the screen, so a visible window keeps the pointer from what is under it. Two
/// windows may be visible at once. The back key with a window visible answers the newest one (see
/// HandleBackKey) and does nothing else.
class PopupManager : public engine::Component {
public:
    /// The window canvases use the sorting orders SORTING_ORDER .. SORTING_ORDER + SORTING_RANGE - 1;
    /// screens sit below them, and anything that must cover a popup (the house ad) above.
    static constexpr int SORTING_ORDER = 1000;
    static constexpr int SORTING_RANGE = 1000;

    // Authored.
    std::shared_ptr<PopupManagerDescriptor> m_PopupManagerDescriptor;

    // Run time.
    /// The window shown last; it stays set after the window is hidden.
    engine::Ref<BasePopup> m_CurrentPopup;
    /// The record shown last.
    std::shared_ptr<PopupInfo> m_LastPopupInfo;
    std::map<std::int32_t, std::shared_ptr<PopupInfo>> m_PopupConfigDictionary;
    std::map<std::type_index, engine::Ref<BasePopup>> m_InstantiatedTemplates;

    /// Adds the records of a configuration, in order.
    void Register(const PopupsConfig& config);
    /// Adds one record under the identifier hash of its id. A later record of an identifier already held is
    /// ignored (false, quietly). A record that cannot be shown is refused with an error and never shown:
    /// a plain PopupInfo, a kind whose window has no template, an identifier whose hash equals another's.
    bool Register(std::shared_ptr<PopupInfo> record);

    /// Shows the popup registered under `key` (the identifier hash of its id); an unknown key shows nothing.
    /// A window already visible stays visible: another kind shows over it, the same kind is refilled.
    virtual void ShowPopup(std::int32_t key);
    /// Hashes `id` with the identifier hash and shows that popup.
    virtual void ShowPopup(const std::string& id);
    /// The window shown last is visible.
    virtual bool IsPopupVisible() const;
    /// Hides the window shown last (when there is one).
    virtual void HidePopup();
    /// The identifier of the record shown last; empty before the first show.
    std::string GetPopupID() const;

    /// Any window is visible (there may be one under the current one).
    bool AnyPopupVisible() const;
    /// The visible window shown most recently; nullptr when none is visible.
    BasePopup* NewestVisiblePopup() const;
    /// The back key, once per frame whoever asks first (this manager's Update or the current state):
    /// true when the press belongs to the popups or to an ad and nothing else must act on it. While an ad
    /// is showing the press is the ad's and no window moves; otherwise the newest visible window gets it
    /// (BasePopup::OnBack). False when no back key went down or nothing took it.
    bool HandleBackKey();

    /// The object windows are copied under: this manager's object when it is not inside a canvas, else a
    /// root object of its own ("PopupLayer"), so that every window is a root canvas.
    engine::Transform& WindowRoot();
    /// Gives `window` the next show serial and a canvas order above every other window.
    void BringToFront(BasePopup& window);

    void Update() override;
    void OnDestroy() override;

private:
    BasePopup* GetPopup(const PopupInfo& info);
    BasePopup* InstantiatePopup(const PopupInfo& info);

    engine::Ref<engine::GameObject> m_Layer;
    std::uint64_t m_ShowSerial = 0;
    int m_TopOrder = SORTING_ORDER - 1;
    std::int64_t m_BackFrame = -1;
    bool m_BackTaken = false;
};

}  // namespace TarvelFramework
