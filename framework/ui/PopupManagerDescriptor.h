#pragma once

#include "engine/core/Prefab.h"

#include <typeindex>
#include <vector>

namespace TarvelFramework {

/// The popup window templates a popup manager copies from: one per window kind the registered records
/// need. Each template is a prefab of its window class (engine::Prefab::Of<AlertPopup>(...)).
struct PopupManagerDescriptor {
    std::vector<engine::Prefab> m_BasePopupTemplate;

    /// The first template whose window class is exactly `windowClass`; nullptr when there is none.
    const engine::Prefab* GetPopup(std::type_index windowClass) const;
    template <class Window>
    const engine::Prefab* GetPopup() const {
        return GetPopup(std::type_index(typeid(Window)));
    }

    /// The framework's own template of every popup kind's window (PopupKinds), one each.
    static PopupManagerDescriptor Default();
};

}  // namespace TarvelFramework
