/*
 * Carries out the sim subcommand from its arguments to its output. SimMain has the arguments
 * parsed, obtains a table either by joining CSV files or by playing a study, prints it and then
 * writes the CSV and SVG files asked for. Parsing stops at the first problem and leaves it in
 * `error`, in which case the returned options are only partly filled. The exit status is 2 for bad
 * arguments or input files, 1 for a failed study or output file and 0 otherwise.
 */
#include "app/sim/SimMain.h"

#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/sim/Simulator.h"

namespace app::sim {

namespace {

// True only when the entire text is one number that fits T, so "", "12x", " 3" and "+3" are
// refused. `out` may have changed even then: "12x" leaves 12 in it.
template <class T>
bool Whole(const std::string& text, T& out) {
    auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

bool WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes the buffer, so an error that shows only then, such as a full disk, is seen
    // by the test below.
    out.close();
    if (out) return true;
    std::fprintf(stderr, "ringshot sim: cannot write %s\n", path.c_str());
    return false;
}

std::string Title(const Table& table) {
    std::ostringstream t;
    int64_t attempts = 0;
    // Summed over all rows: 2 skills, 10 levels and 50 runs make a title with 1000 attempts.
    for (const LevelRow& r : table) attempts += r.attempts;
    t << "Ringshot difficulty curve (" << attempts << " attempts by the built-in player)";
    return t.str();
}

}  // namespace

const char* SimUsageText() {
    return "usage: ringshot sim --levels A-B --runs N --skill S[,S2...] [--seed N] [--jobs J]\n"
           "                    [--csv FILE] [--svg FILE] [--shard K/N]\n"
           "       ringshot sim --merge A.csv B.csv ... [--csv FILE] [--svg FILE]\n"
           "Plays every level of A-B N times with the built-in player of each skill (0..1), headless, on J\n"
           "processes (default: one per core). An attempt starts the level at its first wave with full lives\n"
           "and is won when the level completes before the game-lost screen. Prints a table per skill and\n"
           "level; --csv writes it as CSV, --svg draws the curve. The same seed gives the same table whatever\n"
           "J is. --shard K/N plays only the K-th of N disjoint slices of the attempts; --merge joins the CSVs\n"
           "of the slices into the table of the whole study.\n";
}

SimOptions ParseSimArguments(const std::vector<std::string>& args, std::string& error) {
    SimOptions o;
    bool levels = false, runs = false, skills = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the argument after the present one and moves `i` onto it, so the loop does not
        // read the value as an option of its own. At the end of the list it sets `error` instead.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a wrong argument later in the list is still reported
            // ahead of the help.
            o.help = true;
        } else if (a == "--levels") {
            if (!value(v)) return o;
            const size_t dash = v.find('-');
            Study& s = o.study;
            // A single number is read into both ends, so "7" means 7-7. The split is at the first
            // dash, which leaves the first half of "-3" empty and so refuses it.
            const bool ok = dash == std::string::npos ? Whole(v, s.firstLevel) && Whole(v, s.lastLevel)
                                                      : Whole(v.substr(0, dash), s.firstLevel) && Whole(v.substr(dash + 1), s.lastLevel);
            if (!ok || s.firstLevel < 1 || s.lastLevel < s.firstLevel) {
                error = "--levels needs A-B with 1 <= A <= B, got '" + v + "'";
                return o;
            }
            levels = true;
        } else if (a == "--runs") {
            if (!value(v)) return o;
            if (!Whole(v, o.study.runs) || o.study.runs < 1) {
                error = "--runs needs a whole number >= 1, got '" + v + "'";
                return o;
            }
            runs = true;
        } else if (a == "--skill") {
            if (!value(v)) return o;
            // getline gives no part after a final comma. The added space turns "0.5," into the
            // parts "0.5" and " ", and strtof finds no number in the second.
            if (!v.empty() && v.back() == ',') v += ' ';  // a trailing comma is an empty skill, refused below
            std::stringstream in(v);
            for (std::string part; std::getline(in, part, ',');) {
                char* end = nullptr;
                const float skill = std::strtof(part.c_str(), &end);
                // The range is written as a negated condition so that NaN, which strtof accepts,
                // fails it too.
                if (part.empty() || *end || !(skill >= 0.0f && skill <= 1.0f)) {
                    error = "--skill needs numbers from 0 to 1 separated by commas, got '" + v + "'";
                    return o;
                }
                o.study.skills.push_back(skill);
            }
            // An empty value yields no part at all, so the flag stays unset unless an earlier
            // --skill has filled the list.
            skills = !o.study.skills.empty();
        } else if (a == "--seed") {
            if (!value(v)) return o;
            if (!Whole(v, o.study.seed)) {
                error = "--seed needs a whole number >= 0, got '" + v + "'";
                return o;
            }
        } else if (a == "--jobs") {
            if (!value(v)) return o;
            if (!Whole(v, o.jobs) || o.jobs < 1) {
                error = "--jobs needs a whole number >= 1, got '" + v + "'";
                return o;
            }
        } else if (a == "--csv") {
            if (!value(o.csv)) return o;
        } else if (a == "--svg") {
            if (!value(o.svg)) return o;
        } else if (a == "--shard") {
            if (!value(v)) return o;
            const size_t slash = v.find('/');
            Study& s = o.study;
            // The tests run from left to right, so the bounds are compared only after both numbers
            // have been parsed.
            if (slash == std::string::npos || !Whole(v.substr(0, slash), s.shard) || !Whole(v.substr(slash + 1), s.shards) ||
                s.shards < 1 || s.shard < 1 || s.shard > s.shards) {
                error = "--shard needs K/N with 1 <= K <= N, got '" + v + "'";
                return o;
            }
        } else if (a == "--merge") {
            while (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) o.merge.push_back(args[++i]);
            // The loop above stops at the first argument that begins with two dashes, so --csv and
            // --svg may follow the files.
            if (o.merge.empty()) {
                error = "--merge needs the CSV files to join";
                return o;
            }
        } else {
            error = "unknown argument '" + a + "'";
            return o;
        }
    }
    // Help needs none of the required arguments, so it leaves before they are checked.
    if (o.help) return o;
    if (!o.merge.empty()) {
        // The rows of the joined files already state their levels, skills and number of attempts.
        if (levels || runs || skills) error = "--merge joins finished tables; it takes no --levels, --runs or --skill";
        return o;
    }
    if (!levels || !runs || !skills) error = "sim needs --levels A-B, --runs N and --skill S";
    return o;
}

int SimMain(const std::vector<std::string>& args) {
    std::string error;
    SimOptions o = ParseSimArguments(args, error);
    if (!error.empty()) {
        std::fprintf(stderr, "ringshot sim: %s\n%s", error.c_str(), SimUsageText());
        return 2;
    }
    if (o.help) {
        std::fputs(SimUsageText(), stdout);
        return 0;
    }
    Table table;
    if (!o.merge.empty()) {
        std::vector<Table> parts;
        for (const std::string& file : o.merge) {
            std::ifstream in(file, std::ios::binary);
            if (!in) {
                std::fprintf(stderr, "ringshot sim: cannot read %s\n", file.c_str());
                return 2;
            }
            std::ostringstream text;
            text << in.rdbuf();
            Table part;
            std::string problem;
            // The first file that cannot be parsed ends the command, so a table that lacks one of
            // the named slices is not printed.
            if (!FromCsv(text.str(), file, part, problem)) {
                std::fprintf(stderr, "ringshot sim: %s\n", problem.c_str());
                return 2;
            }
            parts.push_back(std::move(part));
        }
        table = Merge(parts);
    } else {
        // hardware_concurrency may return 0 when the number of cores is unknown, and one job is
        // used then.
        const int jobs = o.jobs > 0 ? o.jobs : int(std::max(1u, std::thread::hardware_concurrency()));
        if (!RunStudy(o.study, jobs, isatty(STDERR_FILENO) == 1, table)) return 1;
    }
    // Printed before the files are written, so a failed write does not lose the result of a long
    // study. The CSV comes first, and when it fails the SVG is not attempted.
    std::fputs(ToText(table).c_str(), stdout);
    if (!o.csv.empty() && !WriteFile(o.csv, ToCsv(table))) return 1;
    if (!o.svg.empty() && !WriteFile(o.svg, ToSvg(table, Title(table)))) return 1;
    return 0;
}

}  // namespace app::sim
