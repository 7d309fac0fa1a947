/*
 * Translates between key codes and their text names through one table, searched from the top in
 * both directions.
 */
#include "app/InputNames.h"

namespace app {

namespace {
using engine::KeyCode;
struct NamedKey {
    const char* name;
    KeyCode key;
};
// The first name of each key is the one it is written with.
constexpr NamedKey kKeys[] = {
    {"space", KeyCode::Space}, {"escape", KeyCode::Escape}, {"back", KeyCode::Escape},
    {"return", KeyCode::Return}, {"enter", KeyCode::Return}, {"backspace", KeyCode::Backspace},
    {"left", KeyCode::Left}, {"right", KeyCode::Right}, {"up", KeyCode::Up}, {"down", KeyCode::Down},
    {"tab", KeyCode::Tab}, {"f1", KeyCode::F1}, {"f2", KeyCode::F2},
};
}  // namespace

const char* KeyName(KeyCode key) {
    for (const auto& k : kKeys)
        if (k.key == key) return k.name;
    // This is no name in the table, so KeyNamed does not turn it back into a key.
    return "?";
}

std::optional<KeyCode> KeyNamed(const std::string& name) {
    // The match is exact, case included: "Space" finds nothing.
    for (const auto& k : kKeys)
        if (name == k.name) return k.key;
    return std::nullopt;
}

}  // namespace app
