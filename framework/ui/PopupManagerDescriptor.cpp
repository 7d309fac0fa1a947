/*
 * Finds a window's prefab by exact class and builds the default list from the popup kinds.
 */
#include "framework/ui/PopupManagerDescriptor.h"

#include "framework/ui/PopupKinds.h"

namespace TarvelFramework {

const engine::Prefab* PopupManagerDescriptor::GetPopup(std::type_index windowClass) const {
    for (const auto& t : m_BasePopupTemplate)
        if (t && t.MainType() == windowClass) return &t;
    return nullptr;
}

PopupManagerDescriptor PopupManagerDescriptor::Default() {
    PopupManagerDescriptor d;
    // Kinds registered after this call are not in the returned list.
    for (const PopupKind& kind : PopupKinds::All()) d.m_BasePopupTemplate.push_back(kind.windowTemplate());
    return d;
}

}  // namespace TarvelFramework
