#include "framework/core/IdentifierHash.h"

namespace TarvelFramework {

std::int32_t IdentifierHash(std::string_view identifier) {
    std::uint32_t h = 2166136261u;
    for (char c : identifier) {
        h ^= static_cast<std::uint8_t>(c);
        h *= 16777619u;
    }
    // C++20 defines unsigned-to-signed conversion as modular, so this reads the bits as two's complement.
    return static_cast<std::int32_t>(h);
}

}  // namespace TarvelFramework
