#pragma once

#include <iosfwd>
#include <string>

#include <nlohmann/json.hpp>

namespace app {
class ProgramRun;
}

namespace app::automation {

/// `--automation`: an outside UI-automation tool drives the game with one command per line and reads one
/// JSON answer per line. Coordinates are in design space (1080 × 1920, origin bottom-left, y up), as
/// `find` reports them.
///
///   tap X Y          press and release there (the release comes in the frame after the press)
///   key NAME         a key goes down and up: space, escape (or back), return, backspace, left, right,
///                    up, down, tab, f1, f2
///   step N           runs N frames, then answers with the frame count
///   find NAME        where the active UI object of that name is, whether a tap there reaches it, and
///                    the text it shows (its own or its first label's)
///   marker           the "AirTest" marker: which screen or window is in front
///   state            the game's state, level, lives and score
///   summary          the figures `--summary` prints, so far
///   screenshot FILE  writes the current frame as a PNG without running a frame
///   quit             ends the run
///
/// Every answer has "ok"; a refused command answers `{"ok":false,"error":"…"}` and changes nothing. Headless,
/// frames run only on `step`; in a window the game runs on in real time between commands. The end of the
/// input ends the run as `quit` does.
class AutomationSession {
public:
    /// `run` must have started; `in` and `out` must outlive the session.
    AutomationSession(ProgramRun& run, std::istream& in, std::ostream& out);

    /// Answers commands until `quit`, the end of the input or (in a window) the window's closing.
    void Run();
    /// The answer to one command line; `step` runs its frames before it returns.
    nlohmann::ordered_json Answer(const std::string& line);
    bool quit() const { return m_Quit; }

private:
    nlohmann::ordered_json Screenshot(const std::string& path);
    ProgramRun& m_Run;
    std::istream& m_In;
    std::ostream& m_Out;
    bool m_Quit = false;
};

}  // namespace app::automation
