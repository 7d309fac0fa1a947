#pragma once

#include <vector>

#include "game/play/PowerUpKind.h"

/// The game's power-ups, in the order the screen builds their buttons:
/// - the bomb: turns the loaded bubble into a bomb, ready at once (it needs a loaded bubble that is not a
///   bomb already); its loop lasts as long as the bomb flies;
/// - the slow-down: the gameplay time scale drops to the settings' slow-down speed and the launcher shows
///   its slow-down effect, until the next throw.
/// The rows live as long as the program; the gameplay keeps pointers to them.
const std::vector<const PowerUpKind*>& PowerUpTable();
