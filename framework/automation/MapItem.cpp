/*
 * Turns one screen or window's enable, disable and pause callbacks into calls on the shared
 * marker, which may be created when something shows or the application pauses, but is only looked
 * up when something hides or the application returns.
 */
#include "framework/automation/MapItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Localize.h"
#include "framework/automation/AirtestData.h"
#include "framework/automation/IShownPopup.h"

namespace TarvelFramework::TestAutomatization {

std::string MapItem::ScreenName() const {
    if (!m_MapData.m_IsPopup) return m_MapData.m_ID;
    const auto* window = GetComponent<IShownPopup>();
    // With m_ID "POPUP" and a window showing "LEAVE_GAME" this gives "POPUP:LEAVE_GAME"; without
    // an IShownPopup on the object it gives "POPUP:".
    return m_MapData.m_ID + ":" + (window ? window->ShownPopupID() : std::string());
}

void MapItem::Refresh() {
    if (!m_MapData.m_IsRoot || !isActiveAndEnabled()) return;
    if (m_MapData.m_IsPopup) AirtestData::Instance().ShowPopup(*this, ScreenName());
    else AirtestData::Instance().ShowScreen(*this, ScreenName());
}

void MapItem::Reset() {
    if (auto* localize = GetComponent<engine::Localize>()) m_MapData.m_ID = localize->term();
}

void MapItem::OnEnable() { Refresh(); }

void MapItem::OnDisable() {
    if (!m_MapData.m_IsRoot) return;
    if (AirtestData* marker = AirtestData::Find()) marker->Hide(*this);
}

void MapItem::OnApplicationPause(bool paused) {
    if (paused) AirtestData::Instance().SetExternal(true);
    else if (AirtestData* marker = AirtestData::Find()) marker->SetExternal(false);
}

}  // namespace TarvelFramework::TestAutomatization
