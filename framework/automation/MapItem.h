#pragma once

#include "engine/core/Component.h"
#include "framework/automation/MapData.h"

#include <string>

namespace TarvelFramework::TestAutomatization {

/// Put on a screen or a popup window: while it is enabled on an active object, the screen marker
/// (AirtestData) knows it is showing. Only items with m_MapData.m_IsRoot report; a popup item reports
/// m_ID + ":" + the identifier of the popup its window shows (the IShownPopup on its object). Any item reports the application going away
/// and coming back; that happens once however many items are active.
class MapItem : public engine::Component {
public:
    static constexpr const char* EXTERNAL_SCREEN = "EXTERNAL_SCREEN";

    MapData m_MapData;

    /// The identifier this item reports now.
    std::string ScreenName() const;
    /// Reports again (a visible window that was refilled with another popup).
    void Refresh();
    /// Authoring aid: takes the term of a Localize binding on the same object as the identifier.
    void Reset();

    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;
};

}  // namespace TarvelFramework::TestAutomatization
