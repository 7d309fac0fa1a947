/*
 * Maps states to string literals, so the returned pointer stays valid for the whole run and is not
 * to be freed.
 */
#include "framework/core/StatesType.h"

namespace TarvelFramework {

const char* StatesTypeName(StatesType type) {
    switch (type) {
        case StatesType::HOME_STATE: return "HOME_STATE";
        case StatesType::PLAYING_STATE: return "PLAYING_STATE";
        case StatesType::SETTINGS_STATE: return "SETTINGS_STATE";
        case StatesType::GAME_LOST_STATE: return "GAME_LOST_STATE";
        case StatesType::LEVEL_COMPLETED_STATE: return "LEVEL_COMPLETED_STATE";
    }
    // Reached only by a value that matches no case, such as an integer cast to the enumeration.
    return "UNKNOWN_STATE";
}

}  // namespace TarvelFramework
