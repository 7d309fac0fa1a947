/*
 * Finds window templates by exact class: a template of a derived window is not returned for its
 * base.
 */
#include "framework/ui/PopupManagerDescriptor.h"

#include "framework/ui/AdsPopup.h"
#include "framework/ui/AlertPopup.h"
#include "framework/ui/ConfirmationPopup.h"
#include "framework/ui/PermissionPopup.h"
#include "framework/ui/ScrollPopup.h"

namespace TarvelFramework {

const engine::Prefab* PopupManagerDescriptor::GetPopup(std::type_index windowClass) const {
    // Iterates by reference because the address of the element is returned; it stays valid only
    // while m_BasePopupTemplate is not changed.
    for (const auto& t : m_BasePopupTemplate)
        if (t && t.MainType() == windowClass) return &t;
    return nullptr;
}

PopupManagerDescriptor PopupManagerDescriptor::Default() {
    PopupManagerDescriptor d;
    d.m_BasePopupTemplate = {AlertPopup::Template(), ConfirmationPopup::Template(), AdsPopup::Template(),
                             PermissionPopup::Template(), ScrollPopup::Template()};
    return d;
}

}  // namespace TarvelFramework
