#pragma once

#include <functional>

#include <nlohmann/json.hpp>

namespace app {

class SceneAssembly;

/// What the browser page (and a test driving it) may ask the running game. On a desktop nothing asks; in a
/// browser build the page calls the exported functions below, each returning JSON text owned by the game,
/// valid until the next call:
/// - `ringshot_summary()`: the run's figures so far, as `--summary` gives them at the end (`{}` with no run);
/// - `ringshot_controls()`: the controls a player would press on the screen in front, most wanted first,
///   as `[{"name":"PLAY","x":…,"y":…,"settled":true}]` with x, y the control's middle in the page's CSS
///   pixels (the canvas fills the page), then the links of the texts shown as
///   `{"name":"link","href":"https://…",…}`;
/// - `ringshot_aim(seconds)`: whether a throw leaving that many seconds from now would break a piece, as
///   `{"ready":true,"hits":false}` (the built-in player's view of the launcher, the ring and the orbit);
/// - `ringshot_frame_times()`: how long the frames have taken (`engine::FrameLoop::Timings`).
class PageHooks {
public:
    using SummarySource = std::function<nlohmann::ordered_json()>;
    /// The run now going (nullptrs once it is over). `assembly` must outlive the attachment.
    static void Attach(const SceneAssembly* assembly, SummarySource summary);
    /// Detaches (between runs in one process).
    static void Reset() { Attach(nullptr, nullptr); }
    static nlohmann::ordered_json Summary();
    static nlohmann::ordered_json Controls();
    static nlohmann::ordered_json Aim(float afterSeconds);
};

}  // namespace app
