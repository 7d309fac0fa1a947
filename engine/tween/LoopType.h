#pragma once

#include <string_view>

namespace engine {

/// How the passes of a looping tween follow each other.
enum class LoopType {
    /// Every pass runs from the start value to the end value again.
    Restart,
    /// Passes alternate: start to end, then end back to start (with the curve played backwards).
    Yoyo,
    /// Every pass goes on from where the last one ended by the same change (0→1, 1→2, 2→3, ...).
    Incremental,
};

/// Reads "Restart", "yoyo", "incremental" and the like (case is ignored). False for anything else.
bool ParseLoopType(std::string_view name, LoopType& out);

}  // namespace engine
