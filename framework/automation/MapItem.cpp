/*
 * Turns a component's enable, disable and pause callbacks into changes of the screen marker.
 * Enabling goes through Refresh, which files the item as a popup or a screen with itself as the
 * key, and disabling removes it by that same key.
 */
#include "framework/automation/MapItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Localize.h"
#include "framework/automation/AirtestData.h"
#include "framework/core/BaseGameManager.h"
#include "framework/ui/BasePopup.h"
#include "framework/ui/BaseUIManager.h"
#include "framework/ui/PopupManager.h"

namespace TarvelFramework::TestAutomatization {

namespace {

/// The identifier of the popup shown: the window's own record when this item sits on a window, else the
/// popup manager's last one.
std::string ShownPopupId(const engine::Component& item) {
    if (auto* window = item.GetComponent<BasePopup>(); window && window->ShownInfo()) return window->ShownPopupID();
    BaseGameManager* manager = BaseGameManager::Instance();
    engine::Ref<PopupManager> popups =
        manager && manager->m_BaseUiManager ? manager->m_BaseUiManager->PopupManager() : engine::Ref<PopupManager>();
    if (!popups) popups = item.scene().FindObjectOfType<PopupManager>(true);
    return popups ? popups->GetPopupID() : std::string();
}

}  // namespace

std::string MapItem::ScreenName() const {
    if (!m_MapData.m_IsPopup) return m_MapData.m_ID;
    // An identifier POPUP showing LEAVE_GAME gives POPUP:LEAVE_GAME; if no popup manager is found,
    // the part after the colon is empty.
    return m_MapData.m_ID + ":" + ShownPopupId(*this);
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
    // Uses Find because disabling can happen during scene teardown, when Instance could create a
    // new marker object.
    if (AirtestData* marker = AirtestData::Find()) marker->Hide(*this);
}

void MapItem::OnApplicationPause(bool paused) {
    // Coming back needs no new marker, as a rebuilt one starts with the away flag cleared.
    if (paused) AirtestData::Instance().SetExternal(true);
    else if (AirtestData* marker = AirtestData::Find()) marker->SetExternal(false);
}

}  // namespace TarvelFramework::TestAutomatization
