#pragma once

namespace TarvelFramework {

/// The game's states; each has one state asset in the game manager.
enum class StatesType : int {
    HOME_STATE = 0,
    PLAYING_STATE = 1,
    SETTINGS_STATE = 2,
    GAME_LOST_STATE = 3,
    LEVEL_COMPLETED_STATE = 4,
};

/// "HOME_STATE" and so on; "UNKNOWN_STATE" for a value outside the enumeration.
const char* StatesTypeName(StatesType type);

}  // namespace TarvelFramework
