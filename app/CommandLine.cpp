/*
 * Turns the program's arguments into an options record, or into an error message for the user.
 * ParseCommandLine walks the arguments once, and the small parsers above it accept a value only
 * when the whole text fits. The walk ends at the first bad argument, with the options read so far
 * left in the result. Rules that involve two options are checked after the walk, so the order in
 * which they are typed does not matter. An option given twice keeps its last value.
 */
#include "app/CommandLine.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <string_view>

namespace app {

namespace {
// Requires from_chars to use up the whole text: "12" passes, while "12x", "", " 5" and "+5" are
// refused, as is a number too large for T. A minus sign is accepted for signed types only, so
// callers that read an int check the lower bound themselves. On failure to convert, `out` keeps
// its value.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* b = text.data();
    const char* e = b + text.size();
    auto r = std::from_chars(b, e, out);
    return r.ec == std::errc() && r.ptr == e;
}

// More lenient than ParseNumber, because strtof also takes leading blanks, exponents, "inf" and
// "nan"; the caller must check the range. Text with no number in it leaves `end` at the first
// character, which is not the terminator, so it is refused.
bool ParseFloat(const std::string& text, float& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtof(text.c_str(), &end);
    return end && *end == '\0';
}
/// The largest window side accepted (pixels).
constexpr int kMaxWindowSide = 8192;
}  // namespace

// This text is written by hand and not built from the branches in ParseCommandLine, so a new or
// changed option has to be edited in both places.
const char* UsageText() {
    return "usage: ringshot [options]\n"
           "  (no options)                 play in a window (mouse or touch taps, Space throws, Escape is back)\n"
           "  --headless --frames N        run N fixed frames without a window\n"
           "  --seed N                     repeatable randomness\n"
           "  --autoplay[=SKILL]           a built-in player (0..1) that taps and presses buttons\n"
           "  --data-dir DIR               where the save file, analytics and notifications go\n"
           "  --screenshot FILE --at-frame N   write a PNG of that frame (also headless)\n"
           "  --window WxH                 window (and headless screenshot) size in pixels, e.g. 1920x1080\n"
           "  --summary                    print one JSON line with the run's figures at exit\n"
           "  --intent JSON                start as if opened from a notification carrying this intent\n"
           "  --open settings|popup:ID|ad:PLACEMENT\n"
           "                               once the home screen is up, open the settings, show a popup or an ad\n"
           "  --check-content              validate content/ and exit\n"
           "  --level L                    PLAY starts level L at its first wave with full lives\n"
           "  --automation                 read commands on stdin, answer each with one JSON line on stdout\n"
           "                               (tap X Y, key NAME, step N, find NAME, marker, state, summary,\n"
           "                               screenshot FILE, quit)\n"
           "  --record FILE                record the run (seed, input, state hashes) for --replay\n"
           "  --replay FILE                play a recording back headless; says whether it matches\n"
           "  sim ...                      the balance simulator: ringshot sim --help\n";
}

// Checks only the form of the target, not whether such a popup or placement exists. "popup:RATE_1"
// passes; "popup:rate" fails on its small letters, and a bare "popup:" fails because a name must
// follow.
bool OpenTargetIsValid(const std::string& target) {
    if (target == "settings") return true;
    auto named = [&](std::string_view prefix, auto allowed) {
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // test for the prefix.
        if (target.rfind(prefix, 0) != 0 || target.size() == prefix.size()) return false;
        for (std::size_t i = prefix.size(); i < target.size(); ++i)
            if (!allowed(static_cast<unsigned char>(target[i]))) return false;
        return true;
    };
    return named("popup:", [](unsigned char c) { return std::isupper(c) || std::isdigit(c) || c == '_'; }) ||
           named("ad:", [](unsigned char c) { return std::isalnum(c) != 0; });
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    // Stores the message and returns a copy of the result. It does not end the parse by itself, so
    // each use has to be a return statement.
    auto fail = [&r](std::string msg) {
        r.error = std::move(msg);
        return r;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the option's value and moves `i` past it, so the loop does
        // not read it as an option. Whatever comes next is taken, even another option: "--seed
        // --headless" fails because "--headless" is not a number. When nothing follows, the error
        // is already set and the caller just returns `r`.
        auto value = [&](const char* flag, std::string& out) -> bool {
            if (i + 1 >= args.size()) {
                r.error = std::string(flag) + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames") {
            if (!value("--frames", v)) return r;
            // The sign is checked here since -5 parses as an int. Negative must stay impossible
            // for a given value, because the checks after the loop read a negative count as "not
            // given".
            if (!ParseNumber(v, o.frames) || o.frames < 0) return fail("--frames needs a whole number >= 0, got '" + v + "'");
        } else if (a == "--seed") {
            if (!value("--seed", v)) return r;
            // Being unsigned, this refuses "-1" in ParseNumber itself and needs no check of its
            // own.
            uint64_t s = 0;
            if (!ParseNumber(v, s)) return fail("--seed needs a whole number >= 0, got '" + v + "'");
            o.seed = s;
        } else if (a == "--autoplay") {
            // The bare form does not look at the next argument. In "--autoplay 0.5" the 0.5 is
            // read as an option of its own and refused as unknown; a skill has to be joined with
            // '='.
            o.autoplay = 0.8f;
        } else if (a.rfind("--autoplay=", 0) == 0) {
            float skill = 0;
            // 11 is the length of "--autoplay=", so "--autoplay=0.5" leaves "0.5". Nothing after
            // the '=' leaves an empty text, which ParseFloat refuses.
            v = a.substr(11);
            // Written as "not within" so that nan, which compares false with everything, is refused too.
            if (!ParseFloat(v, skill) || !(skill >= 0.0f && skill <= 1.0f))
                return fail("--autoplay skill must be a number from 0 to 1, got '" + v + "'");
            o.autoplay = skill;
        } else if (a == "--data-dir") {
            if (!value("--data-dir", o.dataDir)) return r;
            if (o.dataDir.empty()) return fail("--data-dir needs a folder");
        } else if (a == "--screenshot") {
            if (!value("--screenshot", o.screenshot)) return r;
        } else if (a == "--at-frame") {
            if (!value("--at-frame", v)) return r;
            if (!ParseNumber(v, o.atFrame) || o.atFrame < 0) return fail("--at-frame needs a whole number >= 0, got '" + v + "'");
        } else if (a == "--window") {
            if (!value("--window", v)) return r;
            // Splits at the first 'x': "1920x1080" gives 1920 and 1080, while "800x600x2" fails
            // because "600x2" is not a whole number. The test for a missing 'x' must stay first in
            // the condition below, as the substr calls rely on a real position.
            const size_t x = v.find('x');
            int w = 0, h = 0;
            if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) || !ParseNumber(v.substr(x + 1), h) || w < 1 ||
                h < 1 || w > kMaxWindowSide || h > kMaxWindowSide)
                return fail("--window needs WIDTHxHEIGHT in pixels (1 to " + std::to_string(kMaxWindowSide) + "), got '" + v + "'");
            o.windowWidth = w;
            o.windowHeight = h;
        } else if (a == "--summary") {
            o.summary = true;
        } else if (a == "--intent") {
            if (!value("--intent", v)) return r;
            o.intent = v;
        } else if (a == "--open") {
            if (!value("--open", o.open)) return r;
            if (!OpenTargetIsValid(o.open))
                return fail("--open takes 'settings', 'popup:ID' or 'ad:PLACEMENT', got '" + o.open + "'");
        } else if (a == "--check-content") {
            o.checkContent = true;
        } else if (a == "--level") {
            if (!value("--level", v)) return r;
            if (!ParseNumber(v, o.level) || o.level < 1) return fail("--level needs a level number >= 1, got '" + v + "'");
        } else if (a == "--automation") {
            o.automation = true;
        } else if (a == "--record") {
            if (!value("--record", o.record)) return r;
            if (o.record.empty()) return fail("--record needs a file");
        } else if (a == "--replay") {
            if (!value("--replay", o.replay)) return r;
            if (o.replay.empty()) return fail("--replay needs a file");
        } else if (a == "--help" || a == "-h") {
            // The walk goes on after this, so a bad argument later in the line still produces an
            // error alongside the help flag.
            o.help = true;
        } else {
            return fail("unknown argument '" + a + "'");
        }
    }
    if (!o.replay.empty() && (!o.record.empty() || o.automation || o.autoplay))
        return fail("--replay plays a recording as it was; it takes no --record, --automation or --autoplay");
    // Automation decides when frames run; a replay runs the recorded ones.
    if (o.headless && o.frames < 0 && !o.automation && o.replay.empty()) return fail("--headless needs --frames N");
    // An empty file name or a negative frame counts as not given, and frame 0 is a valid choice.
    // Together with the next line this lets the two options appear only as a pair.
    if (!o.screenshot.empty() && o.atFrame < 0) return fail("--screenshot needs --at-frame N");
    if (o.screenshot.empty() && o.atFrame >= 0) return fail("--at-frame goes with --screenshot FILE");
    return r;
}

}  // namespace app
