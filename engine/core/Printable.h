#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

/// `text` as it may appear in a log line or a content message: bytes that are not valid UTF-8, control
/// characters and DEL are written as \xNN, and the whole is cut after `maxBytes` bytes of the input ("..."
/// marks the cut), so a hostile file name or value can neither garble the log nor forge lines in it.
std::string Printable(std::string_view text, std::size_t maxBytes = 200);

/// Whether `text` is valid UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF).
bool IsValidUtf8(std::string_view text);

}  // namespace engine
