#pragma once

#include <optional>
#include <string>

#include "engine/platform/Input.h"

namespace app {

/// The names keys go by outside the program (automation commands, recordings): "space", "escape",
/// "return", "backspace", "left", "right", "up", "down", "tab", "f1", "f2".
const char* KeyName(engine::KeyCode key);
/// The key of a name above; "back" is Escape (the platform back key) and "enter" is Return.
std::optional<engine::KeyCode> KeyNamed(const std::string& name);

}  // namespace app
