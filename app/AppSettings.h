#pragma once

#include "engine/core/Time.h"

namespace app {

/// The program's tunables.
struct AppSettings {
    /// The frame step of a headless run, and the frame a windowed run paces itself to: the physics fixed
    /// step, so a headless frame is exactly one physics step and runs repeat exactly (seconds).
    static float FrameStep() { return engine::Time::FixedDeltaTime(); }
    /// Windowed steps are measured; a stall (dragging the window, a debugger) must not throw the game
    /// forward by more than this (seconds).
    static constexpr float MAX_FRAME_STEP = 0.1f;
    /// `--summary` gives `seconds` to this many decimals: the game clock adds float steps, whose rounding
    /// is not a figure of the run.
    static constexpr int SUMMARY_SECONDS_DECIMALS = 3;
};

}  // namespace app
