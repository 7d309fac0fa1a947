#pragma once

/// The game's popup identifiers. The power-up buttons take theirs from their own settings.
struct PopupsIds {
    static constexpr const char* ADD_BOMB = "ADD_BOMB";
    static constexpr const char* ADD_SLOW_DOWN = "ADD_SLOW_DOWN";
};
