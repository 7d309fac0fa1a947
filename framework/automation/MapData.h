#pragma once

#include <string>
#include <vector>

namespace TarvelFramework::TestAutomatization {

/// One entry of the authored screen map an outside UI-automation tool reads. Only m_ID, m_IsRoot and
/// m_IsPopup are used at run time; the path and the nested items describe the map for the tool.
struct MapData {
    /// The screen identifier shown in the marker ("HOME_SCREEN").
    std::string m_ID;
    std::string m_Path;
    std::vector<MapData> m_Itens;
    /// A screen or window of its own (only these rename the marker).
    bool m_IsRoot = false;
    /// A popup window: the marker adds the identifier of the popup it shows ("POPUP:LEAVE_GAME").
    bool m_IsPopup = false;
};

/// The whole authored screen map.
struct MapDataList {
    std::vector<MapData> m_RootItens;
};

}  // namespace TarvelFramework::TestAutomatization
