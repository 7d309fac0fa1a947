/*
 * Matches a name, ignoring case, against the three loop type words.
 */
#include "engine/tween/LoopType.h"

#include <cctype>

namespace engine {

namespace {
bool SameWord(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // std::tolower is undefined for negative values, so each char is made unsigned first.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}
}  // namespace

// An unknown name leaves out untouched, so a caller can preset a default.
bool ParseLoopType(std::string_view name, LoopType& out) {
    if (SameWord(name, "restart")) out = LoopType::Restart;
    else if (SameWord(name, "yoyo")) out = LoopType::Yoyo;
    else if (SameWord(name, "incremental")) out = LoopType::Incremental;
    else return false;
    return true;
}

}  // namespace engine
