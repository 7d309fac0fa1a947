#pragma once

#include <cstdint>
#include <string_view>

namespace TarvelFramework {

/// The identifier hash: turns a text identifier (a score name, a popup id) into the signed 32-bit key under
/// which it is stored and looked up.
///
/// Definition, fixed for the life of every save file (saved scores are keyed by its result, so changing it
/// would orphan every score a player has):
///   32-bit FNV-1a over the identifier's bytes exactly as given (UTF-8, no normalisation, no terminator):
///     h = 2166136261
///     for each byte b:  h = (h XOR b) * 16777619   (mod 2^32)
///   and the resulting 32 bits are read as a two's-complement signed integer.
/// The test vectors in tests/framework/core/IdentifierHashTest.cpp pin this; they must never be edited.
std::int32_t IdentifierHash(std::string_view identifier);

}  // namespace TarvelFramework
