#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

/// What the program was asked to do.
struct Options {
    bool headless = false;
    int frames = -1;  // -1: run until quit (windowed); headless runs need --frames
    std::optional<uint64_t> seed;
    std::optional<float> autoplay;  // skill 0..1
    std::string dataDir;
    std::string screenshot;
    int atFrame = -1;
    bool summary = false;
    /// `--window WxH`: the window's size in pixels (any shape: the design area is letterboxed into it), also
    /// the size of a headless screenshot. 0 × 0: the default portrait size.
    int windowWidth = 0, windowHeight = 0;
    /// `--intent JSON`: the launch intent, as a notification would hand it over. Outside input, checked
    /// when it is read; not checked here.
    std::optional<std::string> intent;
    /// `--open`: once the home screen is up (and no window is over it), "settings" opens the settings as the
    /// home screen's button does, "popup:ID" shows the popup ID, "ad:PLACEMENT" shows that ad as soon as
    /// it is ready (for screenshots of each). Empty: start as usual.
    std::string open;
    bool checkContent = false;
    bool help = false;
    /// `--level L`: PLAY starts level L (1-based) at its first wave, with full lives and the power-ups a run
    /// starting there holds. 0: where the player's progress says.
    int level = 0;
    /// `--automation`: line commands on standard input, one JSON answer per line on standard output.
    bool automation = false;
    /// `--record FILE`: writes the run's seed, content hash, input events and state hashes to FILE.
    std::string record;
    /// `--replay FILE`: plays a recording back headless and reports whether it matches.
    std::string replay;
};

struct ParseResult {
    Options options;
    std::string error;  // empty on success
};

/// Whether `target` is something `--open` can open: "settings", "popup:" or "ad:" followed by an identifier
/// (capitals, digits and _ for a popup; letters and digits for a placement).
bool OpenTargetIsValid(const std::string& target);

/// Parses the program's arguments (argv[0] excluded). Unknown or malformed arguments give an error.
ParseResult ParseCommandLine(const std::vector<std::string>& args);

const char* UsageText();

}  // namespace app
