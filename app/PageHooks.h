#pragma once

#include <functional>

#include <nlohmann/json.hpp>

namespace app {

/// What the browser page may ask the running game: its figures so far, as `--summary` gives them at the
/// end, and how long its frames take. On a desktop nothing asks; in a browser build the page calls the
/// exported `ringshot_summary()` and `ringshot_frame_times()` (each returns JSON text owned by the game,
/// valid until the next call).
class PageHooks {
public:
    using SummarySource = std::function<nlohmann::ordered_json()>;
    /// The running game's figures (nullptr once the run is over).
    static void SetSummary(SummarySource source);
    /// `{}` with no run going; else the run's summary so far.
    static nlohmann::ordered_json Summary();
};

}  // namespace app
