#pragma once

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "framework/ui/PopupManager.h"

#include <cstdint>
#include <map>
#include <string>
#include <typeindex>
#include <vector>

namespace TarvelFramework {

/// Holds the screens that already exist in the scene (one per concrete screen class) and the popup manager.
/// A state whose screen template has the class of a held screen uses that screen instead of a copy.
class BaseUIManager : public engine::Component {
public:
    /// Screen components placed under the UI manager in the scene, at most one per concrete class.
    std::vector<engine::Ref<engine::Component>> m_Screens;
    engine::Ref<TarvelFramework::PopupManager> m_PopupManager;

    /// Whether a held screen has the concrete class of `screenTemplate`'s main component.
    bool HasInstance(const engine::Prefab& screenTemplate);
    /// That screen; empty when there is none (ask HasInstance first).
    engine::Ref<engine::Component> TemplateInstance(const engine::Prefab& screenTemplate);

    engine::Ref<TarvelFramework::PopupManager> PopupManager() const { return m_PopupManager; }

    /// Changes to the settings state.
    void OpenSettings();
    /// With a popup visible, hides it and does nothing else; otherwise shows the popup `id` (an identifier
    /// hash). A window that cannot be hidden yet (its ad is showing) stays, and nothing is shown.
    void ShowPopup(std::int32_t id);
    void ShowPopup(const std::string& id);
    /// Quits the application (the frame loop ends after this frame).
    void ExitApp();

private:
    void FillDictionary();
    std::map<std::type_index, engine::Ref<engine::Component>> m_Dictionary;
};

}  // namespace TarvelFramework
